// The floor of the PDF conversion figure: poppler's C++ library called directly, the way
// the converter's PDF reader calls it (every page's text in reading order, as UTF-8),
// written to a file. "floor_pdf SOURCE TARGET".
#include <poppler-document.h>
#include <poppler-page.h>

#include <cstdio>
#include <memory>

int main(int argc, char **argv) {
  if (argc != 3)
    return 2;
  const std::unique_ptr<poppler::document> doc(poppler::document::load_from_file(argv[1]));
  if (!doc || doc->is_locked())
    return 1;
  std::FILE *out = std::fopen(argv[2], "wb");
  if (!out)
    return 1;
  for (int i = 0; i < doc->pages(); ++i) {
    const std::unique_ptr<poppler::page> page(doc->create_page(i));
    const poppler::byte_array text =
        page->text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
    std::fwrite(text.data(), 1, text.size(), out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
