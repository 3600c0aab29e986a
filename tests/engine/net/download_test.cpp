// Download handlers against a real loopback server: a file download with progress that replaces
// its target only on success, and picture decoding with its refusals.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/net/DownloadHandler.h"
#include "engine/net/WebRequest.h"
#include "tests/support/SandboxFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::DownloadHandlerFile;
using engine::DownloadHandlerTexture;
using engine::WebRequest;
using engine::WebRequestResult;
using sandbox::Reply;
using sandbox::ScriptedReply;
using testing_support::PollUntil;
using testing_support::RunToCompletion;

// Binary mode keeps line-ending translation from changing the bytes. A file that cannot be opened
// reads as an empty string, so a missing target shows up as a failed comparison.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream is closed, and so flushed, at the end of the statement, which means the
// file is complete before any request starts.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Lists the whole folder so that a leftover temporary file appears as an extra name. Sorting is
// needed because directory iteration has no fixed order.
std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Makes repeatable bytes whose pattern drifts: without the i / 251 term they would repeat every
// 256 bytes, but with it byte 0 is 0 and byte 256 is 1. A lost, doubled or swapped block therefore
// changes the content.
std::string Package(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// Gives each test the sandbox server of the base class and a target path in a temporary folder.
// The target itself is not created, so a test that needs an old file writes one.
class FileDownloadTest : public testing_support::SandboxTest {
 protected:
  void SetUp() override {
    // Overriding SetUp hides the base version, so it has to be called by hand.
    SandboxTest::SetUp();
    folder = temporary.path();
    target = folder / "package0.zip";
  }

  // Builds the request without sending it, so a test can set up the server first. The handler is
  // passed on as a unique_ptr, so the test keeps no ownership of it.
  WebRequest FileRequest(const std::string& path) {
    WebRequest request = WebRequest::Get(Url(path));
    request.SetDownloadHandler(std::make_unique<DownloadHandlerFile>(target));
    return request;
  }

  testing_support::TemporaryFolder temporary;
  fs::path folder;
  fs::path target;
};

TEST_F(FileDownloadTest, WritesBesideTheTargetWithProgressAndRenamesOnSuccess) {
  const std::string bytes = Package(256 * 1024);
  server.ServeBytes("/package.zip", bytes, "application/zip");
  // Holding the body at 64 of 256 KiB lets the test look at a half-finished download without
  // racing the server.
  server.Script("GET", "/package.zip", ScriptedReply::PauseBodyAfter(64 * 1024), 1);

  WebRequest request = FileRequest("/package.zip");
  request.SendWebRequest();
  // The count stays at this value while the server is paused, so polling for the exact number
  // cannot miss it; 64 / 256 then gives the progress of 0.25.
  ASSERT_TRUE(PollUntil([&] { return request.downloadedBytes() == 64 * 1024; }));
  EXPECT_FLOAT_EQ(request.downloadProgress(), 0.25f);
  EXPECT_FALSE(fs::exists(target));
  // The cast is unchecked and relies on FileRequest having installed this very type of handler.
  const auto* handler = static_cast<DownloadHandlerFile*>(request.downloadHandler());
  // Sharing the folder keeps both files on one file system, where a rename can replace the target
  // in one step.
  EXPECT_EQ(handler->temporaryPath().parent_path(), folder);
  EXPECT_TRUE(fs::exists(handler->temporaryPath()));

  // Until this call the rest of the body is held back, so the request could not complete.
  server.ReleasePaused();
  ASSERT_TRUE(RunToCompletion(request));
  ASSERT_EQ(request.result(), WebRequestResult::Success) << request.error();
  EXPECT_EQ(request.downloadProgress(), 1.0f);
  EXPECT_EQ(request.downloadedBytes(), bytes.size());
  EXPECT_EQ(ReadFile(target), bytes);
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"package0.zip"});
}

// One way for a download to fail. The arrange step scripts the server, and disposeMidway makes the
// test itself give up the request. The name becomes part of the test name, so it must be unique
// and hold only letters, digits or underscores.
struct FailedDownloadCase {
  const char* name;
  std::function<void(sandbox::Sandbox&)> arrange;
  WebRequestResult result;
  bool disposeMidway;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of the
// type; otherwise failures would print the raw bytes of the struct.
void PrintTo(const FailedDownloadCase& c, std::ostream* out) { *out << c.name; }

class FailedDownloadTest : public FileDownloadTest, public ::testing::WithParamInterface<FailedDownloadCase> {};

TEST_P(FailedDownloadTest, LeavesTheTargetAsItWasAndNoTemporaryFile) {
  const FailedDownloadCase& c = GetParam();
  // The old file is in place before the request, so a handler that opened, emptied or deleted the
  // target too early would be caught.
  WriteFile(target, "the old package");
  server.ServeBytes("/package.zip", Package(100000), "application/zip");
  // Runs after the good body has been registered, so the failure comes from the script and not
  // from an absent route.
  c.arrange(server);

  WebRequest request = FileRequest("/package.zip");
  request.SendWebRequest();
  if (c.disposeMidway) {
    // Waiting for the first bytes makes sure the disposal interrupts a transfer that is under way,
    // rather than one that has not begun.
    ASSERT_TRUE(PollUntil([&] { return request.downloadedBytes() > 0; }));
    request.Dispose();
  }
  // A disposed request must reach completion too, and it then reports a connection error.
  ASSERT_TRUE(RunToCompletion(request));
  EXPECT_EQ(request.result(), c.result) << request.error();
  EXPECT_EQ(ReadFile(target), "the old package");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"package0.zip"});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedDownloadTest,
    ::testing::Values(FailedDownloadCase{"NotFound",
                                         [](sandbox::Sandbox& s) {
                                           // A 404 is a complete answer, so it counts as a
                                           // protocol error and not a connection error; its body
                                           // must not end up in the target.
                                           s.Script("GET", "/package.zip",
                                                    ScriptedReply::Respond(Reply::Status(404, "missing")));
                                         },
                                         WebRequestResult::ProtocolError, false},
                      FailedDownloadCase{"Truncated",
                                         [](sandbox::Sandbox& s) {
                                           s.Script("GET", "/package.zip", ScriptedReply::TruncateBody());
                                         },
                                         WebRequestResult::ConnectionError, false},
                      FailedDownloadCase{"Dropped",
                                         [](sandbox::Sandbox& s) {
                                           s.Script("GET", "/package.zip", ScriptedReply::DropConnection());
                                         },
                                         WebRequestResult::ConnectionError, false},
                      FailedDownloadCase{"DisposedMidway",
                                         [](sandbox::Sandbox& s) {
                                           // Only 5000 of the 100000 bytes are sent, so the
                                           // download cannot finish before the test disposes of
                                           // it.
                                           s.Script("GET", "/package.zip", ScriptedReply::PauseBodyAfter(5000));
                                         },
                                         WebRequestResult::ConnectionError, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FileDownloadTest, TargetInAMissingFolderFailsAtOnce) {
  server.ServeBytes("/package.zip", "bytes", "application/zip");
  WebRequest request = WebRequest::Get(Url("/package.zip"));
  request.SetDownloadHandler(std::make_unique<DownloadHandlerFile>(folder / "missing" / "p.zip"));
  request.SendWebRequest();
  // There is no polling here: the request has to be finished by the time SendWebRequest returns.
  EXPECT_TRUE(request.isDone());
  EXPECT_EQ(request.result(), WebRequestResult::DataProcessingError);
  EXPECT_NE(request.error().find("cannot create a temporary file"), std::string::npos) << request.error();
  // The temporary file is tried before anything is sent, so the server sees no request.
  EXPECT_TRUE(server.RequestsTo("/package.zip").empty());
}

// Fills every channel, alpha included, with changing values: the first pixel is 0, 13, 26, 39. A
// decoder that swapped channels, flipped rows or forced alpha to opaque would not return the same
// bytes.
std::vector<std::uint8_t> TestPixels(int width, int height) {
  // Casting the first factor makes the whole product size_t, so it is not computed as int.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 13);
  return rgba;
}

std::string EncodePng(int width, int height) {
  const std::vector<std::uint8_t> rgba = TestPixels(width, height);
  std::string png;
  // The encoder hands its output to a callback, so the string travels through the untyped pointer
  // and each piece is appended. The lambda captures nothing, which lets it convert to the plain
  // function pointer the library takes. The last argument is the length of a row in bytes.
  stbi_write_png_to_func([](void* out, void* data,
                            int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
                         &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

// Encodes a flat grey picture without alpha at quality 90. JPEG is lossy, so the test does not
// compare its colours with the input.
std::string EncodeJpeg(int width, int height) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3, 200);
  std::string jpeg;
  stbi_write_jpg_to_func([](void* out, void* data,
                            int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
                         &jpeg, width, height, 3, rgb.data(), 90);
  return jpeg;
}

// A picture whose first image-data chunk claims a gigabyte the file does not hold.
std::string PngWithOverlongChunk() {
  std::string png = EncodePng(8, 8);
  const std::size_t idat = png.find("IDAT");
  // A PNG chunk starts with a four-byte big-endian length followed by its type, so the length sits
  // just before the found name. The explicit size of 4 is needed because the literal contains zero
  // bytes, which would otherwise end the string after one character.
  png.replace(idat - 4, 4, std::string("\x40\x00\x00\x00", 4));
  return png;
}

// A JPEG whose first Huffman table claims 16 x 255 codes (a table holds 256).
std::string JpegWithOversizedHuffmanTable() {
  std::string jpeg = EncodeJpeg(16, 8);
  const std::size_t dht = jpeg.find("\xFF\xC4");
  // After the two marker bytes come a two-byte length and one byte for the table's class and
  // number, so the 16 code counts start at offset 5.
  for (std::size_t i = 0; i < 16; ++i) jpeg[dht + 5 + i] = '\xFF';
  return jpeg;
}

// One scripted reply and what the texture handler should make of it. The status is separate from
// the body, so a valid picture can arrive with an error status.
struct PictureCase {
  const char* name;
  int status;
  std::string body;
  std::string contentType;
  WebRequestResult result;
  int width;  // of the decoded picture; 0 when there must be none
  int height;
  std::string errorPart;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class PictureTest : public testing_support::SandboxTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTest, DecodesPicturesAndRefusesEverythingElse) {
  const PictureCase& c = GetParam();
  server.Script("GET", "/picture", ScriptedReply::Respond(Reply::Text(c.body, c.contentType, c.status)));
  WebRequest request = WebRequest::Get(Url("/picture"));
  request.SetDownloadHandler(std::make_unique<DownloadHandlerTexture>());
  request.SendWebRequest();
  ASSERT_TRUE(RunToCompletion(request));
  EXPECT_EQ(request.result(), c.result) << request.error();
  EXPECT_NE(request.error().find(c.errorPart), std::string::npos) << request.error();
  // The pointer is only borrowed and is never freed here; the request stays alive while it is
  // read.
  const engine::DecodedImage* picture = DownloadHandlerTexture::GetContent(request);
  // Cases without a picture end here, which keeps the checks below from dereferencing null.
  if (c.width == 0) {
    EXPECT_EQ(picture, nullptr);
    return;
  }
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, c.width);
  EXPECT_EQ(picture->height, c.height);
  // This has to stop the test on failure, since the JPEG branch below reads pixels[3].
  ASSERT_EQ(picture->pixels.size(), static_cast<std::size_t>(c.width * c.height * 4));
  // PNG is lossless: the pixels come back as written, RGBA rows from the top down.
  if (c.contentType == "image/png") {
    EXPECT_EQ(picture->pixels, TestPixels(c.width, c.height));
  } else {
    // JPEG carries no alpha, so the decoder must fill it in as opaque; index 3 is the alpha of the
    // first pixel.
    EXPECT_EQ(picture->pixels[3], 255);
  }
  EXPECT_EQ(request.GetResponseHeader("Content-Type"), c.contentType);
}

// The first 80 bytes of a PNG keep its signature, so that case is reported as damaged and not as
// an unknown format. A picture of 4097 by 1 has few pixels but one side just past 4096, so the
// limit has to hold for each side and not for the area. The 404 carries a valid PNG, which shows
// that the status alone is enough to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureTest,
    ::testing::Values(PictureCase{"Png", 200, EncodePng(3, 2), "image/png", WebRequestResult::Success, 3, 2, ""},
                      PictureCase{"Jpeg", 200, EncodeJpeg(16, 8), "image/jpeg", WebRequestResult::Success, 16, 8,
                                  ""},
                      PictureCase{"NotAPicture", 200, "<html>nothing here</html>", "image/png",
                                  WebRequestResult::DataProcessingError, 0, 0, "not a PNG or JPEG image"},
                      PictureCase{"DamagedPicture", 200, EncodePng(64, 64).substr(0, 80), "image/png",
                                  WebRequestResult::DataProcessingError, 0, 0, "damaged image"},
                      PictureCase{"PngChunkLongerThanTheFile", 200, PngWithOverlongChunk(), "image/png",
                                  WebRequestResult::DataProcessingError, 0, 0, "a chunk does not fit"},
                      PictureCase{"JpegHuffmanTableTooLarge", 200, JpegWithOversizedHuffmanTable(), "image/jpeg",
                                  WebRequestResult::DataProcessingError, 0, 0, "damaged image"},
                      PictureCase{"TooWide", 200, EncodePng(4097, 1), "image/png",
                                  WebRequestResult::DataProcessingError, 0, 0, "exceeds the limit of 4096x4096"},
                      PictureCase{"NotFound", 404, EncodePng(3, 2), "image/png", WebRequestResult::ProtocolError, 0,
                                  0, "404 Not Found"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
