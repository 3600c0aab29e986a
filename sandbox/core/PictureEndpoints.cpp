#include "sandbox/core/PictureEndpoints.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/Debug.h"
#include "sandbox/GameServer.h"
#include "sandbox/RouteHelpers.h"
#include "tessivane/core/services/PictureProtocol.h"
#include "tessivane/core/services/PictureUploadReply.h"

namespace sandbox {

namespace core = tessivane::core;
namespace protocol = tessivane::core::protocol;
using routes::ParseId;
using routes::RecordReply;
using routes::SessionExpired;

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
// The client sends every picture under one content type; the server tells the formats by their bytes.
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";
constexpr std::string_view kJpegContentType = "image/jpeg";

bool IsJpeg(const std::string& bytes) { return bytes.rfind(kJpegSignature, 0) == 0; }

// Pictures by user id key. Handlers run one at a time under the server's lock.
using Pictures = std::map<std::string, std::string, std::less<>>;

void LoadPictures(const std::filesystem::path& folder, Pictures& pictures) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".png" || !ParseId(entry.path().stem().string())) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    pictures[entry.path().stem().string()] = std::string(std::istreambuf_iterator<char>(file), {});
  }
  if (error)
    engine::Debug::LogError("sandbox: cannot read the pictures in " + folder.string() + ": " + error.message());
}

std::string QueryValue(const Request& request, std::string_view name) {
  for (const auto& [key, value] : request.query)
    if (key == name) return value;
  return {};
}

core::PictureUploadReply Refused(std::string errorText) {
  core::PictureUploadReply reply;
  reply.errorText = std::move(errorText);
  return reply;
}

}  // namespace

void InstallPictureEndpoints(Sandbox& server) {
  auto pictures = std::make_shared<Pictures>();
  LoadPictures(DefaultFixturesFolder() / "core" / "pictures", *pictures);

  server.Route("GET", std::string(protocol::kPictureRoute), [pictures](const Request& request, Documents&) {
    auto picture = pictures->find(QueryValue(request, protocol::kPictureUserQuery));
    if (picture == pictures->end()) return Reply::Status(404, "no picture");
    return Reply::Text(picture->second,
                       std::string(IsJpeg(picture->second) ? kJpegContentType : protocol::kPictureContentType));
  });

  server.Route("POST", std::string(protocol::kPictureUploadPath),
               [pictures](const Request& request, Documents& documents) {
                 // The session is the first section, as a form's first field.
                 if (request.sections.empty() || request.sections.front().name != protocol::kSessionField ||
                     !request.sections.front().fileName.empty())
                   return SessionExpired();
                 Request asForm;
                 asForm.form.emplace_back(request.sections.front().name, request.sections.front().data);
                 const std::optional<int32_t> user = routes::UserId(asForm, documents);
                 if (!user) return SessionExpired();

                 const Section* file = request.SectionNamed(protocol::kPictureFileField);
                 if (file == nullptr || file->fileName.empty()) return RecordReply(Refused("No picture was sent."));
                 if (file->contentType != protocol::kPictureContentType)
                   return RecordReply(Refused("Only PNG pictures."));
                 if (file->data.size() > protocol::kMaxPictureUploadBytes)
                   return RecordReply(Refused("The picture is too large."));
                 if (file->data.rfind(kPngSignature, 0) != 0 && !IsJpeg(file->data))
                   return RecordReply(Refused("The file is not a PNG picture."));
                 (*pictures)[routes::Key(*user)] = file->data;
                 core::PictureUploadReply reply;
                 reply.success = true;
                 reply.message = "Picture saved.";
                 return RecordReply(reply);
               });
}

}  // namespace sandbox
