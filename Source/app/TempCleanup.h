#pragma once

#include <QString>

namespace orlavo {

// Deletes every "*.txt" file (the extension in any letter case) directly in folder
// whose name does not begin with "."; the converter leaves its text output there.
// Sub-folders and other files stay. Returns how many files were deleted; a file that
// cannot be deleted is left without notice.
int deleteTempTextFiles(const QString &folder);

} // namespace orlavo
