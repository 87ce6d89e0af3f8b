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
  kMsgVoiceInfoSaved = 22,
  kMsgVoiceInfoSpeaker = 23,
  kMsgVoiceInfoModeId = 24,
  kMsgVoiceInfoEngineId = 25,
  kMsgBugReportNothingDescribed = 26,
  kMsgBugReportCaption = 27,
  kMsgBugReportSent = 28,
  kMsgBugReportFailed = 29,
  kMsgBugReportContactMissing = 30,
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
  kMsgNoSpellService = 20,
  kMsgCustomDictionaryAdded = 21,
  kMsgLanguageOutdated = 50,
  kMsgOpenLanguagesPage = 51,
};

// Numbers of the language file's entries that the code looks up directly.
enum LanguageTextNumber : int {
  kLngCancelButton = 4,
  kLngOpenDialogTitle = 5,
  kLngSaveDialogTitle = 6,
  kLngUntitled = 18,
  kLngTextNotFound = 23, // holds %TEXT%
  kLngConvertedReadOnly = 33,
  kLngEditorStatus = 7,
  kLngCheckingSpelling = 32,
  kLngCustomDictionaryTitle = 642,
  kLngSpellCheckerBusy = 2014,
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
  // The second engine generation and its dialogs, in the range 9500-9599.
  kLngFliteVoiceNotLoaded = 9501,
  kLngMoreVoicesLanguageFirst = 9511, // the eleven language links, in the dialog's order
  kLngMoreVoicesLanguageLast = 9521,
  kLngTranslatorsLink = 9522,
  // The spelling dialog and the spelling options.
  kLngSpellCaption = 9301,
  kLngSpellNotInDictionary = 9302,
  kLngSpellChangeTo = 9303,
  kLngSpellSuggestions = 9304,
  kLngSpellIgnore = 9305,
  kLngSpellIgnoreAll = 9306,
  kLngSpellAdd = 9307,
  kLngSpellChange = 9308,
  kLngSpellChangeAll = 9309,
  kLngSpellOptionsButton = 9310,
  kLngSpellClose = 9311,
  kLngSpellNoSuggestions = 9312,
  kLngSpellLookingUp = 9313,
  kLngSpellDictionary = 9314,
  kLngSpellOptionsCaption = 9320,
  kLngSpellIgnoreUppercase = 9321,
  kLngSpellIgnoreDigits = 9322,
  kLngSpellIgnoreAddresses = 9323,
  kLngSpellAsYouType = 9324,
  kLngSpellOptionsOk = 9325,
  kLngSpellOptionsCancel = 9326,
  kLngSpellDictionaryFilter = 9327,
  kLngSpellWordNotSaved = 9328, // holds %ERROR%
  kLngSpellCannotCheck = 9329,  // holds %ERROR%
  // The preferences' language list and the language information.
  kLngPrefLanguagesHint = 9340,
  kLngLngInfoUpdateHint = 9341,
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
  // The record dialog's own numbered texts: WAV format parts and the save dialog's caption.
  kLngKiloHertz = 1033,
  kLngBits = 1034,
  kLngMono = 1035,
  kLngStereo = 1036,
  kLngSelectSoundFile = 1043,
};

// Language texts of the support windows, the bug report's additions and the association.
enum SupportTextNumber : int {
  kLngAttachLog = 9800, // %1 log file
  kLngAttachLogNone = 9801,
  kLngPlainHttpQuestion = 9802, // %1 address
  kLngSendingReport = 9803,
  kLngMailHasNoLog = 9804,
  kLngLicencesCaption = 9810,
  kLngLicencesLink = 9811,
  kLngLicencesHint = 9812,
  kLngLicencesIntro = 9813,
  kLngLicencesClose = 9814,
  kLngLicenceMissing = 9815, // %1 reason
  kLngLicencesList = 9816,
  kLngAssociationFailed = 9820, // %1 reason
};

// Language texts of the document converter and its plug-in installer.
enum ConverterTextNumber : int {
  kLngPluginProgress = 2607, // file %d of %d, written %s of %s, %d percent
  kLngPluginSize = 2608,     // %d kilobytes
  kLngPluginDownloadComplete = 2609,
  kLngPluginInstalled = 2610,
  kLngPluginInstalledMessage = 2611,
  kLngPluginFailed = 2612,
  kLngPluginDownloading = 2606,
  kLngPluginSupportPage = 9700,
  kLngFileOpeningCaption = 9701,
  kLngFileOpeningWait = 9702,
  // The open and save dialogs' filter titles, "|" between them, in the lists' order.
  kLngOpenFilterTitles = 9703,
  kLngSaveFilterTitles = 9704,
  // Why the converter could not read a document, shown under kLngCannotOpenDocument.
  kLngConvertPassword = 9705,
  kLngConvertNoText = 9706,
  kLngConvertDamaged = 9707,
  kLngConvertUnsupported = 9708,
  kLngConvertStopped = 9709,
};

} // namespace orlavo
