// Picture decoding from bytes made here: every PNG colour type comes out as RGBA, damaged PNGs (a
// reserved deflate block, bad checksums, missing data) are refused with a reason, and JPEG scans
// are bounded by the picture's size.

#include <gtest/gtest.h>

#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Image.h"

namespace {

using engine::DecodeImage;
using engine::ImageDecodeResult;

// --- PNG files written byte by byte, so each fault can be placed exactly ---

std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::uint32_t Adler32(std::string_view bytes) {
  std::uint32_t a = 1, b = 0;
  for (unsigned char byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::string BigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

std::string Chunk(std::string_view type, std::string_view data) {
  const std::string body = std::string(type) + std::string(data);
  return BigEndian(static_cast<std::uint32_t>(data.size())) + body + BigEndian(Crc32(body));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string Zlib(std::string_view raw) {
  const std::uint32_t checksum = Adler32(raw);
  std::string out = "\x78\x01";
  do {
    const std::size_t size = std::min<std::size_t>(raw.size(), 65535);
    const bool last = size == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += {static_cast<char>(size & 0xFF), static_cast<char>(size >> 8), static_cast<char>(~size & 0xFF),
            static_cast<char>((~size >> 8) & 0xFF)};
    out.append(raw.substr(0, size));
    raw.remove_prefix(size);
  } while (!raw.empty());
  return out + BigEndian(checksum);
}

std::string Ihdr(std::uint32_t width, std::uint32_t height, int depth, int colour, int interlace = 0) {
  return Chunk("IHDR", BigEndian(width) + BigEndian(height) +
                           std::string{static_cast<char>(depth), static_cast<char>(colour), 0, 0,
                                       static_cast<char>(interlace)});
}

const std::string kSignature = "\x89PNG\r\n\x1a\n";
const std::string kEnd = Chunk("IEND", "");

// A whole file: the header chunk, any chunks before the pixels, the pixels (rows with their filter
// byte, uncompressed) and the end.
std::string Png(const std::string& ihdr, std::string_view rows, const std::string& before = "") {
  return kSignature + ihdr + before + Chunk("IDAT", Zlib(rows)) + kEnd;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

ImageDecodeResult Decode(std::string_view bytes) {
  return DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

TEST(PngDecoding, EveryColourTypeComesOutAsRgba) {
  struct Case {
    const char* name;
    std::string file;
    int width, height;
    std::vector<std::uint8_t> rgba;
  };
  const std::vector<Case> cases = {
      {"rgba", Png(Ihdr(2, 1, 8, 6), Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8})), 2, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"rgb", Png(Ihdr(1, 1, 8, 2), Bytes({0, 9, 8, 7})), 1, 1, {9, 8, 7, 255}},
      {"grey 16 bits", Png(Ihdr(1, 1, 16, 0), Bytes({0, 0x12, 0x34})), 1, 1, {0x12, 0x12, 0x12, 255}},
      {"grey 1 bit", Png(Ihdr(2, 1, 1, 0), Bytes({0, 0x80})), 2, 1, {255, 255, 255, 255, 0, 0, 0, 255}},
      {"grey and alpha", Png(Ihdr(1, 1, 8, 4), Bytes({0, 50, 60})), 1, 1, {50, 50, 50, 60}},
      {"palette with transparency",
       Png(Ihdr(2, 1, 1, 3), Bytes({0, 0x40}),
           Chunk("PLTE", Bytes({10, 20, 30, 40, 50, 60})) + Chunk("tRNS", Bytes({0}))),
       2,
       1,
       {10, 20, 30, 0, 40, 50, 60, 255}},
      // Adam7 on 2x2: pass 1 holds (0,0), pass 6 (1,0), pass 7 the second row.
      {"interlaced",
       Png(Ihdr(2, 2, 8, 0, 1), Bytes({0, 1, 0, 2, 0, 3, 4})),
       2,
       2,
       {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255}},
      {"a text chunk is skipped",
       Png(Ihdr(1, 1, 8, 0), Bytes({0, 7}), Chunk("tEXt", std::string("Title\0x", 7))),
       1,
       1,
       {7, 7, 7, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageDecodeResult result = Decode(c.file);
    ASSERT_TRUE(result.image.has_value()) << result.error;
    EXPECT_EQ(result.image->width, c.width);
    EXPECT_EQ(result.image->height, c.height);
    EXPECT_EQ(result.image->pixels, c.rgba);
  }
}

std::string WithByteFlipped(std::string file, std::size_t at) {
  file[at] = static_cast<char>(file[at] ^ 0x01);
  return file;
}

// Each refusal carries a reason, and no fault crashes the decoder.
TEST(PngDecoding, DamagedFilesAreRefusedWithAReason) {
  const std::string ihdr = Ihdr(2, 1, 8, 6);
  const std::string rows = Bytes({0, 1, 2, 3, 4, 5, 6, 7, 8});
  const std::string good = Png(ihdr, rows);
  const std::size_t idat = good.find("IDAT");
  const std::size_t iend = good.find("IEND");
  // A deflate block of the reserved type 3 (BFINAL 1, BTYPE 11) after a valid zlib header.
  const std::string reservedBlock = kSignature + Ihdr(1, 1, 8, 0) +
                                    Chunk("IDAT", std::string("\x78\x01\x07", 3) + std::string(13, '\0')) + kEnd;
  ASSERT_EQ(reservedBlock.size(), 73u);
  std::string badAdler = good;
  badAdler[iend - 9] = static_cast<char>(badAdler[iend - 9] ^ 0x01);  // the stream's last checksum byte
  badAdler.replace(iend - 8, 4, BigEndian(Crc32(badAdler.substr(idat, iend - 8 - idat))));

  const std::string withText = Png(ihdr, rows, Chunk("tEXt", std::string("a\0b", 3)));
  const std::string noPixels = Chunk("IDAT", Zlib(""));

  struct Case {
    const char* name;
    std::string file;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"a deflate block of the reserved type", reservedBlock, "damaged image ("},
      {"a bad header checksum", WithByteFlipped(good, 8 + 4 + 4 + 13), "CRC"},
      {"a bad pixel chunk checksum", WithByteFlipped(good, iend - 5), "CRC"},
      {"a bad checksum on a skipped chunk", WithByteFlipped(withText, withText.find("tEXt") + 4 + 3), "CRC"},
      {"a bad deflate checksum", badAdler, "damaged image ("},
      {"cut inside the pixels", good.substr(0, idat + 10), "does not fit"},
      {"no end chunk", good.substr(0, iend - 4), "does not fit"},
      {"too few rows", Png(Ihdr(2, 2, 8, 6), rows), "damaged image ("},
      {"no pixel chunk", kSignature + ihdr + kEnd, "damaged image ("},
      {"a bit depth that does not exist", Png(Ihdr(2, 1, 3, 6), rows), "damaged image ("},
      {"a palette picture without a palette", Png(Ihdr(1, 1, 8, 3), Bytes({0, 0})), "damaged image ("},
      {"a size past the limit", kSignature + Ihdr(5000, 1, 8, 6) + noPixels + kEnd,
       "exceeds the limit of 4096x4096"},
      {"a size past what the format allows", kSignature + Ihdr(0x80000000u, 1, 8, 6) + noPixels + kEnd,
       "damaged image ("},
      {"nothing after the signature", kSignature, "does not fit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageDecodeResult result = Decode(c.file);
    EXPECT_FALSE(result.image.has_value());
    EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find("()"), std::string::npos) << "an empty reason: " << result.error;
  }
}

// --- JPEG files from libjpeg's own encoder, with as many scans as a case asks for ---

// Grey progressive scans in an order that stays valid when cut short: the DC coefficient first,
// then each AC coefficient on its own, each sent in four steps of successive approximation.
std::vector<jpeg_scan_info> ScanScript(int count) {
  std::vector<jpeg_scan_info> all;
  auto add = [&](int ss, int se, int ah, int al) {
    jpeg_scan_info scan{};
    scan.comps_in_scan = 1;
    scan.component_index[0] = 0;
    scan.Ss = ss;
    scan.Se = se;
    scan.Ah = ah;
    scan.Al = al;
    all.push_back(scan);
  };
  for (int k = 0; k < 64; ++k) {
    add(k, k, 0, 3);
    for (int al = 2; al >= 0; --al) add(k, k, al + 1, al);
  }
  all.resize(static_cast<std::size_t>(count));
  return all;
}

std::string EncodeJpeg(int width, int height, int components, int scans) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  std::vector<jpeg_scan_info> script;
  if (scans == 0) {
    jpeg_simple_progression(&info);
  } else {
    script = ScanScript(scans);
    info.scan_info = script.data();
    info.num_scans = scans;
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width * components));
  while (info.next_scanline < info.image_height) {
    for (std::size_t i = 0; i < row.size(); ++i)
      row[i] = static_cast<JSAMPLE>((i * 7 + info.next_scanline * 3) & 0xFF);
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<char*>(out), size);
  std::free(out);
  return bytes;
}

TEST(JpegDecoding, ScansAreBoundedByThePicturesSize) {
  struct Case {
    const char* name;
    int width, height, components, scans;  // scans 0: the usual progressive script
    bool decodes;
  };
  const Case cases[] = {
      {"the usual progressive script in colour", 64, 48, 3, 0, true},
      {"a small picture with 64 scans", 16, 16, 1, 64, true},
      {"a small picture with 255 scans", 16, 16, 1, 255, false},
      {"a megapixel with 16 scans", 1024, 1024, 1, 16, true},
      {"a megapixel with 40 scans", 1024, 1024, 1, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageDecodeResult result = Decode(EncodeJpeg(c.width, c.height, c.components, c.scans));
    EXPECT_EQ(result.image.has_value(), c.decodes) << result.error;
    if (c.decodes) {
      ASSERT_TRUE(result.image.has_value());
      EXPECT_EQ(result.image->width, c.width);
      EXPECT_EQ(result.image->pixels.size(), static_cast<std::size_t>(c.width * c.height * 4));
    } else {
      EXPECT_NE(result.error.find("pixels has more than"), std::string::npos) << result.error;
    }
  }
}

}  // namespace
