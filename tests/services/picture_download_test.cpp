// Background picture downloads: which addresses are allowed and what is accepted.
#include <gtest/gtest.h>

#include <fstream>

#include "services/picture_download.h"
#include "test_support.h"

namespace {

// Builds the first 33 bytes of a PNG: 16 for the signature, the IHDR length and its type, 8 for
// the size, 9 for the rest. The explicit lengths are needed because the literals contain zero
// bytes. The checksum is left zero and no image data follows.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  // PNG stores numbers with the high byte first: 5000 is 0x1388 and becomes 00 00 13 88.
  for (uint32_t v : {w, h}) b += {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  return b + std::string("\x08\x02\0\0\0\0\0\0\0", 9);
}

TEST(PictureDownloadTest, AddressesAndContentsThatAreTakenOrRefused) {
  services_test::TempFolder temp;
  std::ofstream(temp.root / "p.png", std::ios::binary) << PngHeader(4, 4);
  std::ofstream(temp.root / "text.png") << "not a picture";
  services_test::TinyHttpServer good(200, PngHeader(30, 20)), missing(404, "gone"),
      huge(200, PngHeader(5000, 20));
  engine::MainThreadQueue queue;
  services::PictureDownloader strict(queue, false), local(queue, true);
  struct Case {
    services::PictureDownloader* via;
    std::string url;
    std::string expected;  // "png" or the start of the error
  };
  const std::string file = "file://" + (temp.root / "p.png").string();
  const std::vector<Case> cases = {
      {&strict, file, "address not allowed"},
      {&local, file, "png"},
      {&local, "file://" + (temp.root / "text.png").string(), "not a PNG picture"},
      {&strict, good.Url() + "pic.png", "png"},
      {&strict, missing.Url() + "pic.png", "status 404"},
      {&strict, huge.Url() + "pic.png", "not a PNG picture"},
      {&strict, "ftp://example.org/pic.png", "address not allowed"},
  };
  // Sized up front, so each callback writes to its own slot in whatever order the answers come.
  std::vector<std::string> results(cases.size());
  size_t done = 0;
  for (size_t i = 0; i < cases.size(); ++i)
    cases[i].via->Download(cases[i].url, [&, i](const engine::Result<std::string>& r) {
      results[i] = r ? "png" : r.error();
      ++done;
    });
  ASSERT_TRUE(services_test::DrainUntil(queue, [&] { return done == cases.size(); }));
  // rfind from position 0 can match only at the start, so this is a prefix test and the error may
  // carry more detail after it.
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(results[i].rfind(cases[i].expected, 0), 0u) << cases[i].url << ": " << results[i];
}

}  // namespace
