// The document converter the editor starts: "conv_f /f SOURCE /t TARGET /h ID" writes
// the plain text of SOURCE as UTF-8 into TARGET and reports the outcome to the editor;
// when what read the document crashed or hung, its reason is still left for the editor.
// PDF files are read by the reader module beside this program, loaded here under a
// guard; the other kinds by the extractor program beside it. This program itself loads
// no Qt: its start-up is part of every conversion's time.
#include "ConvFCore.h"

#include <cstdio>

int main(int argc, char **argv) {
  std::string error;
  const std::optional<orlavo::convf::Request> request =
      orlavo::convf::parseArguments(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!request) {
    std::fprintf(stderr, "conv_f: %s\n", error.c_str());
    return 2;
  }
  return orlavo::convf::run(*request, orlavo::convf::programFolder());
}
