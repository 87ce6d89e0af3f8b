#pragma once

#include "platform/SpVoice.h"

#include <QList>
#include <QString>

namespace orlavo {

// The system's default voice comes first in the voice list, as the system's speech
// settings put it: the voice of the user's language and region ("en_US" -> "en-us"),
// else of the language ("en"), else English. The others keep their order.
// A first start, which takes the first voice, then speaks the user's language.
void moveDefaultVoiceFirst(QList<SpVoiceToken> &voices, const QString &localeName);

} // namespace orlavo
