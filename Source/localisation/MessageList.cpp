/*
 * Keeps the numbered messages in a fixed array that the constructor fills from the built-in
 * English table, so every number from 0 to 52 has a text before any language is applied. Reads and
 * writes go through text() and setText(), which share one range check and throw std::out_of_range
 * outside it. setText() then reports the number through the optional changed callback.
 * builtInText() is static, so the defaults can be read without a MessageList.
 */
#include "localisation/MessageList.h"

#include <stdexcept>

namespace orlavo {

namespace {

// Index n holds the default of MessageNumber n; for example, index 41 is the missing-tips text.
// Index 39 is a null pointer because builtInText() assembles that text instead of reading this
// table.
const char *const kBuiltIn[MessageList::kCount] = {
    "Please, set quick bookmark before jumping to it!",
    "Sorry, but there are no named bookmarks in this document.",
    "Document is not saved. Do you want to save it now?",
    "New document",
    "Do you want Orlavo to perform this check on startup every time?",
    "Files with \"txt\" extension are not currently associated with Orlavo. Do you want to associate them "
    "now?",
    "The spelling check is complete.",
    "Changes made:",
    "No changes made.",
    "Please, enter the name of new bookmark:",
    "New named bookmark",
    "The text was successfully recorded into sound file. Would you like to play this file now?",
    "Record complete",
    "Converting to MP3...",
    "Done.",
    "Delete all bookmarks from current document?",
    "There are no bookmarks in current document now.",
    "Bookmarks",
    "Information",
    "Welcome to Orlavo! Orlavo supports a lot of languages. But by default it can read texts in English "
    "only. To read texts in other languages you should download and install additional speech engines. To "
    "do this, simply click on the desired language. And now Orlavo supports a SpeechAPI 5 technology. "
    "Voices, worked with this technology, have a high quality of the speech syntheses! We are sure, Orlavo "
    "will become your best friend! Enjoy!",
    "Sorry, but you don't have Microsoft Word installed, therefore this option is inaccessible.",
    "Selected dictionary has been added. To view all custom dictionaries, click on \"Advanced spelling "
    "options...\" button then click on \"Dictionaries\" button. There you can view all custom dictionaries "
    "and add/remove them.",
    "Information about voice saved to file.",
    "Speaker:",
    "ModeID:",
    "EngineID:",
    "Please, fill as minimum one of fields \"Error description\" and \"Reproducing error by steps\".",
    "Send bug report",
    "Your report has been successfully sended. Thanks!",
    "Error during sending report. Please, check your internet connection and try again.",
    "Please, type your name and e-mail or refuse from this fields.",
    "Editor",
    "Reading",
    " (Type and Read)",
    "Pause",
    "Read",
    "Resume",
    "Untitled",
    "Please, wait...",
    nullptr, // 39: built with the support address
    "Sorry, but this voice is possibly damaged.",
    "Text file with tips is not loaded.",
    "", // 42: free
    "Opening file... Please wait.",
    "Done.",
    "Saving file... Please wait.",
    "Go to...",
    "Please, enter number of necessary string:",
    "", // 48: free
    "Jump to named bookmark",
    "Version of this language file doesn't equals current version of Orlavo!",
    "Open web-page with language files to download latest version...",
    "Apply '%STYLE%' style",
};

} // namespace

QString MessageList::builtInText(int n) {
  // The range is checked before the special case and the table read, so 53 or -1 throws and never
  // indexes past the array.
  if (n < 0 || n >= kCount)
    throw std::out_of_range("message number outside the message list");
  // Message 39 is put together at run time around the support address constant, so the table's
  // null pointer at this index never reaches fromUtf8.
  if (n == 39)
    return QStringLiteral("Sorry, but your system doesn't support HTML Help. Please, consult ") +
           QLatin1String(kSupportEmailAddress) + QStringLiteral(" and we'll send you another help file.");
  return QString::fromUtf8(kBuiltIn[n]);
}

MessageList::MessageList() {
  // Every slot starts as its built-in text, so text() returns the English default for any number
  // until setText() replaces it.
  for (int i = 0; i < kCount; ++i)
    m_texts[static_cast<size_t>(i)] = builtInText(i);
}

const QString &MessageList::text(int n) const {
  if (n < 0 || n >= kCount)
    throw std::out_of_range("message number outside the message list");
  return m_texts[static_cast<size_t>(n)];
}

void MessageList::setText(int n, const QString &text) {
  if (n < 0 || n >= kCount)
    throw std::out_of_range("message number outside the message list");
  m_texts[static_cast<size_t>(n)] = text;
  // The callback fires after the store even when the new text equals the old one; an empty
  // std::function is skipped.
  if (changed)
    changed(n);
}

} // namespace orlavo
