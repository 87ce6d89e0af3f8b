#pragma once

#include <QByteArray>
#include <QList>
#include <QStringView>

#include <vector>

namespace orlavo {

// Flite reads 8-bit text and cuts every byte above 127 into a word of its own, so the
// text it gets is folded to ASCII first (é → e, ß → ss, “ → ", symbols it cannot say →
// a space), keeping for every byte of the folded text the UTF-16 position it came from.
struct FoldedText {
  QByteArray ascii;
  // origin[i]: position in the original text of ascii[i]; origin[ascii.size()] is the
  // original length, so a range of bytes maps to a range of the original exactly.
  std::vector<int> origin;

  int position(int byte) const;
};

FoldedText foldToAscii(QStringView text);

// A token as Flite's tokenizer leaves it: what came before it, the token, and what
// followed it, all of them cut from the input text in order.
struct FliteToken {
  QByteArray whitespace;
  QByteArray prepunctuation;
  QByteArray name;
  QByteArray punctuation;
};

// The byte offset of each token's name in ascii, walking the tokens in order; -1 for a
// token whose name cannot be found where the walk expects it (the walk then goes on
// after the last token found).
QList<int> tokenOffsets(const QByteArray &ascii, const QList<FliteToken> &tokens);

} // namespace orlavo
