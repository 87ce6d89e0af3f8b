#pragma once

namespace orlavo {

// Numbers of the message list's texts (the hidden list of short texts that a language
// file replaces; MessageList holds their English defaults in the same order).
enum MessageNumber : int {
  kMsgQuickBookmarkNotSet = 0,
  kMsgNoNamedBookmarks = 1,
  kMsgAskToSave = 2,
  kMsgAskToSaveCaption = 3,
  kMsgAskCheckOnStartup = 4,
  kMsgAskAssociateTxt = 5,
  kMsgSpellCheckComplete = 6,
  kMsgChangesMade = 7,
  kMsgNoChangesMade = 8,
  kMsgEnterBookmarkName = 9,
  kMsgNewBookmarkCaption = 10,
  kMsgRecordedPlayNow = 11,
  kMsgRecordComplete = 12,
  kMsgConvertingToMp3 = 13,
  kMsgRecordDone = 14,
  kMsgAskDeleteAllBookmarks = 15,
  kMsgNoBookmarks = 16,
  kMsgBookmarksCaption = 17,
  kMsgInformationCaption = 18,
  kMsgEditor = 31,
  kMsgReading = 32,
  kMsgTypeAndRead = 33,
  kMsgPause = 34,
  kMsgRead = 35,
  kMsgResume = 36,
  kMsgUntitled = 37,
  kMsgPleaseWait = 38,
  kMsgVoiceDamaged = 40,
  kMsgTipsNotLoaded = 41,
  kMsgOpeningFile = 43,
  kMsgDone = 44,
  kMsgSavingFile = 45,
  kMsgGoToCaption = 46,
  kMsgEnterLineNumber = 47,
  kMsgJumpToBookmarkHint = 49,
};

// Numbers of the language file's entries that the code looks up directly.
enum LanguageTextNumber : int {
  kLngCancelButton = 4,
  kLngUntitled = 18,
  kLngTextNotFound = 23, // holds %TEXT%
  kLngConvertedReadOnly = 33,
  kLngSpellCheckerRunning = 2015,
  kLngCannotOpenDocument = 2016,
  kLngCannotSaveType = 2017,
  kLngConverterMissing = 2018,
  // Texts of our own, in the range 9000-9099.
  kLngReadingStopped = 9001,
  kLngFindCaption = 9010,
  kLngReplaceCaption = 9011,
  kLngFindWhat = 9012,
  kLngReplaceWith = 9013,
  kLngMatchWholeWord = 9014,
  kLngMatchCase = 9015,
  kLngDirection = 9016,
  kLngDirectionUp = 9017,
  kLngDirectionDown = 9018,
  kLngFindNext = 9019,
  kLngReplaceOne = 9020,
  kLngReplaceAll = 9021,
};

// Language texts of the recording's own messages and control names.
enum RecordTextNumber : int {
  kLngEncoderMissing = 9400,     // %1 program
  kLngEncoderCannotStart = 9401, // %1 program, %2 reason
  kLngEncoderCrashed = 9402,     // %1 program
  kLngEncoderExitStatus = 9403,  // %1 program, %2 status, %3 detail
  kLngEncoderTimedOut = 9404,    // %1 program
  kLngEncoderNoOutput = 9405,    // %1 program
  kLngWavKept = 9406,            // %1 WAV path
  kLngRecordWriteFailed = 9407,  // %1 system reason
  kLngRecordFolderFailed = 9408, // %1 folder
  kLngNothingToRecord = 9409,
  kLngRecordFailedCaption = 9410,
  kLngOpenFolderHint = 9411,
  kLngSelectFileHint = 9412,
  kLngNoVoice = 9413,
};

} // namespace orlavo
