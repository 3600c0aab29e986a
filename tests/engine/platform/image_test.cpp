// Picture decoding from bytes made here: every PNG colour type comes out as RGBA, damaged PNGs (a
// reserved deflate block, bad checksums, missing data) are refused with a reason, hostile ones
// (compressed data far past the picture, floods of empty chunks) are refused before the work they
// ask for, and JPEG scans are bounded by the picture's size.

#include <gtest/gtest.h>

#include <jpeglib.h>
#include <zlib.h>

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

// A real zlib stream of the bytes; run-length matching makes megabytes of zeros small and quickly.
std::string Deflate(std::string_view raw) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_RLE) != Z_OK) return {};
  std::string out(deflateBound(&stream, static_cast<uLong>(raw.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  stream.avail_in = static_cast<uInt>(raw.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const bool ended = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return ended ? out : std::string();
}

// Each hostile file is refused before libpng does the work it asks for (inflating megabytes that no
// row holds, walking a flood of chunks), and the sound files next to them still decode.
TEST(PngDecoding, HostileFilesAreRefusedAndTheirSoundNeighboursDecode) {
  const std::string pixel = Bytes({0, 7});
  const std::string zeroRows(256 * 257, '\0');
  const std::string pixelStream = Deflate(pixel);
  std::string emptyChunks;
  for (int i = 0; i < 1000; ++i) emptyChunks += Chunk("IDAT", "");
  std::string sixteenEmpty;
  for (int i = 0; i < 16; ++i) sixteenEmpty += Chunk("IDAT", "");
  // The same pixel, its stream split around the empty chunks.
  const auto split = [&](const std::string& between) {
    return kSignature + Ihdr(1, 1, 8, 0) + Chunk("IDAT", pixelStream.substr(0, 2)) + between +
           Chunk("IDAT", pixelStream.substr(2)) + kEnd;
  };
  // Interlaced random pixels in stored blocks, 100 bytes a chunk: large and many, but all needed.
  std::string noise;
  for (int i = 0; i < 40 * 40 * 3 + 200; ++i) noise += static_cast<char>((i * 7919) >> 3);
  std::string interlacedRows;
  {
    // Adam7 passes of a 40x40 RGB picture: (first column, first row, column step, row step).
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::size_t taken = 0;
    for (const auto& p : passes) {
      const int columns = (40 - p[0] + p[2] - 1) / p[2];
      const int rows = (40 - p[1] + p[3] - 1) / p[3];
      for (int y = 0; y < rows; ++y) {
        interlacedRows += '\0';
        interlacedRows += noise.substr(taken, static_cast<std::size_t>(columns) * 3);
        taken += static_cast<std::size_t>(columns) * 3;
      }
    }
  }
  const std::string interlacedStream = Zlib(interlacedRows);
  std::string smallChunks;
  for (std::size_t at = 0; at < interlacedStream.size(); at += 100)
    smallChunks += Chunk("IDAT", interlacedStream.substr(at, 100));
  const std::string palette = Chunk("PLTE", Bytes({1, 2, 3, 4, 5, 6}));

  struct Case {
    const char* name;
    std::string file;
    const char* says;  // null: decodes
  };
  const std::vector<Case> cases = {
      {"one pixel whose stream inflates to 8 MiB",
       kSignature + Ihdr(1, 1, 8, 0) + Chunk("IDAT", Deflate(pixel + std::string(8 << 20, '\0'))) + kEnd,
       "bytes of compressed pixel data for 2 bytes of rows"},
      {"rows followed by 32 MiB more in the same stream",
       kSignature + Ihdr(256, 256, 8, 0) + Chunk("IDAT", Deflate(zeroRows + std::string(32 << 20, '\0'))) + kEnd,
       "more compressed pixel data than the rows can hold"},
      {"rows followed by 1 MiB more in the same stream",
       kSignature + Ihdr(256, 256, 8, 0) + Chunk("IDAT", Deflate(zeroRows + std::string(1 << 20, '\0'))) + kEnd,
       "Too much image data"},
      {"the same rows without the rest",
       kSignature + Ihdr(256, 256, 8, 0) + Chunk("IDAT", Deflate(zeroRows)) + kEnd, nullptr},
      {"a flood of empty pixel chunks", split(emptyChunks), "more than 16 empty pixel data chunks"},
      {"sixteen empty pixel chunks", split(sixteenEmpty), nullptr},
      {"a transparency chunk longer than the palette",
       Png(Ihdr(1, 1, 8, 3), Bytes({0, 1}), palette + Chunk("tRNS", Bytes({0, 0, 0}))),
       "a transparency chunk of 3 entries for a palette of 2"},
      {"a transparency chunk as long as the palette",
       Png(Ihdr(1, 1, 8, 3), Bytes({0, 1}), palette + Chunk("tRNS", Bytes({0, 0}))), nullptr},
      {"interlaced noise in many small chunks", kSignature + Ihdr(40, 40, 8, 2, 1) + smallChunks + kEnd, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageDecodeResult result = Decode(c.file);
    if (c.says == nullptr) {
      ASSERT_TRUE(result.image.has_value()) << result.error;
      EXPECT_FALSE(result.image->pixels.empty());
    } else {
      EXPECT_FALSE(result.image.has_value());
      EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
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
