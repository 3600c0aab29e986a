// Form bodies as the server receives them: URL-encoded fields in order with exact escaping, and
// multipart sections with their names, file names, content types and bytes.

#include <gtest/gtest.h>

#include <cctype>

#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "tests/support/SandboxFixture.h"

namespace {

using engine::MultipartForm;
using engine::WebForm;
using engine::WebRequest;
using engine::WebRequestResult;
using testing_support::RunToCompletion;

// Posts forms to a sandbox server and compares what the server recorded with what the form was
// given, then checks the multipart encoder by itself without a network. The fixture's "/form"
// handler answers success whatever arrives, so a test's verdict rests on the recorded request and
// not on the reply. PostAndRecord sends one request, waits for it and hands back the record, whose
// headers, raw body and parsed fields or sections the tests then compare. The MultipartLayout
// tests call the form's encoding and boundary choice directly.
class FormTest : public testing_support::SandboxTest {
 protected:
  void SetUp() override {
    SandboxTest::SetUp();
    server.Route("POST", "/form", [](const sandbox::Request&, sandbox::Documents&) {
      return sandbox::Reply::Json({{"success", true}});
    });
  }

  // Checks with EXPECT because googletest's ASSERT macros can only return from void functions. The
  // helper therefore runs on after a failure and must cope with an empty record at its end.
  sandbox::Request PostAndRecord(WebRequest request) {
    request.SendWebRequest();
    EXPECT_TRUE(RunToCompletion(request));
    EXPECT_EQ(request.result(), WebRequestResult::Success) << request.error();
    const auto recorded = server.RequestsTo("/form");
    // A request sent twice would show up here as two records. It also means that a test can use
    // this helper once per server unless it clears the record in between.
    EXPECT_EQ(recorded.size(), 1u);
    // Calling front() on an empty vector is undefined, so a failed exchange yields a blank request
    // and the caller's comparisons fail in the normal way.
    return recorded.empty() ? sandbox::Request{} : recorded.front();
  }
};

TEST_F(FormTest, UrlEncodedBodyKeepsFieldOrderAndEscapesReservedCharacters) {
  WebForm form;
  // A raw "+" would be read back as a space, so it has to travel as %2B.
  form.AddField("session", "s3ss/on+id==");
  // Text outside ASCII is escaped per UTF-8 byte: "ë" gives %C3%AB and "雪" gives %E9%9B%AA, while
  // a space becomes "+".
  form.AddField("name", "Zoë Ünal 雪");
  form.AddField("note", "a&b=c%d e?f#g");
  // Form encoding differs from ordinary URL escaping here: "*" stays as it is and "~" becomes %7E.
  form.AddField("safe", "AZaz09*-._~");
  form.AddField("empty", "");
  form.AddField("count", 42);
  form.AddField("delta", -7L);
  form.AddField("list", R"(["k1","k2"])");

  const sandbox::Request recorded = PostAndRecord(WebRequest::Post(Url("/form"), form));

  EXPECT_EQ(recorded.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(recorded.body,
            "session=s3ss%2Fon%2Bid%3D%3D"
            "&name=Zo%C3%AB+%C3%9Cnal+%E9%9B%AA"
            "&note=a%26b%3Dc%25d+e%3Ff%23g"
            "&safe=AZaz09*-._%7E"
            "&empty="
            "&count=42"
            "&delta=-7"
            "&list=%5B%22k1%22%2C%22k2%22%5D");
  // The body above pins the exact bytes; this list pins the round trip, with numbers coming back
  // as text. It is compared as a sequence, so fields in another order fail too.
  const sandbox::Fields expected = {{"session", "s3ss/on+id=="},
                                    {"name", "Zoë Ünal 雪"},
                                    {"note", "a&b=c%d e?f#g"},
                                    {"safe", "AZaz09*-._~"},
                                    {"empty", ""},
                                    {"count", "42"},
                                    {"delta", "-7"},
                                    {"list", R"(["k1","k2"])"}};
  EXPECT_EQ(recorded.form, expected);
  EXPECT_FALSE(recorded.malformedBody);
}

TEST_F(FormTest, FormWithOnlyTheSessionFieldSendsJustThatField) {
  WebForm form;
  // An empty value must not drop the field: its name and "=" are still sent.
  form.AddField("session", "");
  const sandbox::Request recorded = PostAndRecord(WebRequest::Post(Url("/form"), form));
  EXPECT_EQ(recorded.body, "session=");
  ASSERT_EQ(recorded.form.size(), 1u);
  EXPECT_EQ(recorded.form[0].first, "session");
}

TEST_F(FormTest, MultipartSectionsArriveInOrderWithNamesFileNameTypeAndBytes) {
  // Bytes that would break a careless encoder: NUL, CR LF, a dash run like a boundary.
  std::vector<std::uint8_t> picture = {0x89, 'P', 'N', 'G', '\r', '\n', 0x00, '-', '-', 0xFF};
  // The cast keeps the low eight bits, so i = 9 gives 279 and stores 23. As 31 is odd, each run of
  // 256 steps passes through every byte value.
  for (int i = 0; i < 5000; ++i) picture.push_back(static_cast<std::uint8_t>(i * 31));
  MultipartForm form;
  form.AddField("session", "token-ü");
  form.AddBinaryData("picture", picture, "me.png", "image/png");

  const sandbox::Request recorded = PostAndRecord(WebRequest::Post(Url("/form"), form));

  const std::string type = recorded.Header("Content-Type");
  const std::string prefix = "multipart/form-data; boundary=";
  // With position 0, rfind can match only at the start, which makes this a prefix test. It is an
  // ASSERT because substr below throws if the header is shorter than the prefix.
  ASSERT_EQ(type.rfind(prefix, 0), 0u) << type;
  const std::string boundary = type.substr(prefix.size());
  EXPECT_EQ(boundary.size(), 40u);
  // Letters and digits need no quotes in the header. The cast is needed because isalnum is
  // undefined for negative char values.
  EXPECT_TRUE(std::all_of(boundary.begin(), boundary.end(),
                          [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }));

  ASSERT_EQ(recorded.sections.size(), 2u);
  EXPECT_EQ(recorded.sections[0].name, "session");
  EXPECT_EQ(recorded.sections[0].fileName, "");
  EXPECT_EQ(recorded.sections[0].contentType, "text/plain; charset=utf-8");
  EXPECT_EQ(recorded.sections[0].data, "token-ü");
  EXPECT_EQ(recorded.sections[1].name, "picture");
  EXPECT_EQ(recorded.sections[1].fileName, "me.png");
  EXPECT_EQ(recorded.sections[1].contentType, "image/png");
  // Built from iterators because the data holds a NUL at index 6, where a C string would end.
  EXPECT_EQ(recorded.sections[1].data, std::string(picture.begin(), picture.end()));
}

TEST(MultipartLayout, BodyFramesEverySectionAndQuotesNames) {
  MultipartForm form;
  form.AddField("session", "abc");
  // A raw quote would end the filename parameter early, so it is expected as %22.
  form.AddBinaryData("file", {'x', 'y'}, "a\"b.png", "image/png");
  EXPECT_EQ(form.Encode("BOUNDARY"),
            "--BOUNDARY\r\n"
            "Content-Disposition: form-data; name=\"session\"\r\n"
            "Content-Type: text/plain; charset=utf-8\r\n"
            "\r\n"
            "abc\r\n"
            "--BOUNDARY\r\n"
            "Content-Disposition: form-data; name=\"file\"; filename=\"a%22b.png\"\r\n"
            "Content-Type: image/png\r\n"
            "\r\n"
            "xy\r\n"
            "--BOUNDARY--\r\n");
  // A line break in the content type would add a header line to the section, so it is refused on
  // adding, before anything is encoded.
  EXPECT_THROW(form.AddBinaryData("f", {}, "x", "image/png\r\nX-Evil: 1"), std::invalid_argument);
}

TEST(MultipartLayout, BoundaryNeverOccursInTheData) {
  // A source that first yields all zeros, which spell a boundary the data already contains.
  MultipartForm form;
  form.AddBinaryData("file", std::vector<std::uint8_t>(60, '0'));
  int calls = 0;
  // The first 40 draws give forty "0" characters, which occur in the 60 zeros of the data. That
  // candidate is dropped whole, and the next 40 draws give forty "1" characters.
  const std::string boundary = form.ChooseBoundary([&] { return calls++ < 40 ? 0u : 1u; });
  EXPECT_EQ(boundary, std::string(40, '1'));
}

}  // namespace
