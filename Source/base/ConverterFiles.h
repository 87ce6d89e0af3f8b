#pragma once

#include <QString>

namespace orlavo {

// What the converter keeps beside its target while it works: the text until it is
// complete (then renamed to the target), and a folder for the tools' intermediate
// files. Known names, so that whoever sees a conversion end can remove what a killed
// converter left; the text's name ends in ".txt", which the clean-up at closing removes.
// (The names themselves are base/ConverterProtocol.h's, which the converter shares.)
QString converterPartialFile(const QString &target);
QString converterWorkFolder(const QString &target);
void removeConverterLeftovers(const QString &target);

} // namespace orlavo
