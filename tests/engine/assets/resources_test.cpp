/*
 * Exercises the Resources store: loading by path, listing folders, adding assets from code,
 * switching folders and registering loaders. The fixture writes a small tree of Note files,
 * registers how a Note is built from its fields, and then creates a Player on that folder. Tests
 * compare pointers to show that an asset is made once and shared, and read the log to see how
 * failures are reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "tests/support/PlayerFixture.h"
#include "tests/support/TemporaryFolder.h"

using namespace engine;

namespace {

struct Note : ScriptableObject {
  std::string text;
};

class ResourcesTest : public ::testing::Test {
 protected:
  // The files and the Note type are in place before the Player is created on the folder.
  void SetUp() override {
    std::filesystem::create_directories(folder / "Notes" / "Deep");
    Write("Notes/b.json", R"({"type": "Note", "fields": {"text": "bee"}})");
    Write("Notes/a.json", R"({"type": "Note", "fields": {"text": "ay"}})");
    Write("Notes/Deep/c.json", R"({"type": "Note", "fields": {"text": "sea"}})");
    // Cut off in the middle of the object on purpose, so that it fails to parse.
    Write("Notes/broken.json", R"({"type": "Note", "fields": )");
    Resources::RegisterType("Note", [](const std::string& fields) {
      auto note = std::make_unique<Note>();
      // The search has no space after the colon although the files do, so it relies on the fields
      // arriving as compact JSON.
      auto pos = fields.find("\"text\":\"");
      if (pos != std::string::npos) {
        // 8 is the length of the searched text, quotes included. In {"text":"ay"} the match is at
        // 1, the value starts at 9 and the next quote is at 11, giving "ay".
        auto start = pos + 8;
        note->text = fields.substr(start, fields.find('"', start) - start);
      }
      return note;
    });
    PlayerOptions options;
    options.resourcesFolder = folder.string();
    player = std::make_unique<Player>(options);
  }
  // The player goes first, while the log capture and the folder still exist.
  void TearDown() override { player.reset(); }
  void Write(const std::string& path, const std::string& text) { std::ofstream(folder / path) << text; }

  testing_support::TemporaryFolder temporary;
  // Initialised from temporary, so it must stay declared after it.
  std::filesystem::path folder = temporary.path();
  LogCapture log;
  std::unique_ptr<Player> player;
};

TEST_F(ResourcesTest, LoadsFilesOnFirstUseAndCodeAssets) {
  Note* a = Resources::Load<Note>("Notes/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text, "ay");
  EXPECT_EQ(a->name, "a");
  EXPECT_EQ(Resources::Load<Note>("Notes/a"), a);  // once
  EXPECT_EQ(Resources::Load<Note>("Notes/missing"), nullptr);
  EXPECT_EQ(Resources::Load<Note>("Notes/broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "broken"));

  auto made = std::make_unique<Note>();
  made->text = "code";
  // Ownership moves into the store; the returned raw pointer is what later loads hand out.
  Note* fromCode = Resources::Add("Extra/x", std::move(made));
  EXPECT_EQ(Resources::Load<Note>("Extra/x"), fromCode);
}

TEST_F(ResourcesTest, LoadAllIsInPathOrderAndRecursive) {
  std::vector<std::string> texts;
  // Paths compare by character code, so the capital D of Deep comes before a. The broken file adds
  // no entry.
  for (Note* n : Resources::LoadAll<Note>("Notes")) texts.push_back(n->text);
  EXPECT_EQ(texts, (std::vector<std::string>{"sea", "ay", "bee"}));  // Deep/c < a < b
}

// Files are read once: later loads of the folder hand out the same assets without the disk, and
// code assets merge into path order without those of a folder that merely shares the prefix.
TEST_F(ResourcesTest, LoadAllOfALoadedFolderIsALookup) {
  const std::vector<Note*> first = Resources::LoadAll<Note>("Notes");
  ASSERT_EQ(first.size(), 3u);
  // With the files gone, the second LoadAll can only succeed from what is already in memory.
  std::filesystem::remove_all(folder / "Notes");
  auto made = std::make_unique<Note>();
  made->text = "code";
  Note* between = Resources::Add("Notes/aa", std::move(made));
  // Neither this path nor plain "Notes" lies inside the folder, so both must be absent from the
  // listing.
  Resources::Add("NotesX/z", std::make_unique<Note>());
  Resources::Add("Notes", std::make_unique<Note>());
  // Drops the error from broken.json, so the final count shows that the file is not tried again.
  log.Clear();
  // The trailing slash names the same folder as "Notes".
  const std::vector<Note*> again = Resources::LoadAll<Note>("Notes/");
  EXPECT_EQ(again, (std::vector<Note*>{first[0], first[1], between, first[2]}));
  EXPECT_EQ(Resources::Load<Note>("Notes/a"), first[1]);
  EXPECT_EQ(log.Count(LogType::Error), 0);
}

// Another folder: every asset handed out stays alive (scripts hold them), code assets stay found, the
// new folder's files load and an old file that was never read is gone.
TEST_F(ResourcesTest, AnotherFolderKeepsWhatWasHandedOutAndReadsItsOwnFiles) {
  Note* a = Resources::Load<Note>("Notes/a");
  ASSERT_NE(a, nullptr);
  Note* code = Resources::Add("Extra/x", std::make_unique<Note>());
  testing_support::TemporaryFolder other;
  std::filesystem::create_directories(other.path() / "Notes");
  std::ofstream(other.path() / "Notes" / "n.json") << R"({"type": "Note", "fields": {"text": "new"}})";
  Resources::SetFolder(other.path().string());

  EXPECT_TRUE(IsAlive(a));
  EXPECT_EQ(Resources::Load<Note>("Extra/x"), code);
  Note* fresh = Resources::Load<Note>("Notes/n");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->text, "new");
  // It existed only in the first folder and was not loaded before the switch.
  EXPECT_EQ(Resources::Load<Note>("Notes/b"), nullptr);
}

// A two-step file loader: its first step may run on the resources worker ahead of the file's first
// use, its second always runs on the main thread; a first step that throws is reported when the file
// is loaded, as any loader's failure is.
TEST_F(ResourcesTest, TwoStepLoadersMakeAssetsOnTheMainThreadAndReportFailures) {
  Write("Notes/x.two", "ok");
  Write("Notes/y.two", "bad");
  const std::thread::id main = std::this_thread::get_id();
  Resources::RegisterFileLoader(
      ".two",
      [](const std::string& bytes) -> Resources::PreparedFile {
        // The exception's text must turn up in the log when Notes/y is loaded.
        if (bytes == "bad") throw std::runtime_error("the bytes are bad");
        // The added "!" marks the data as having passed through the first step; the second step
        // reads it back out of the std::any.
        return {bytes + "!", bytes.size()};
      },
      [main](const std::string&, std::any& data) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        auto note = std::make_unique<Note>();
        // The cast must name the exact type the first step stored, std::string, or it throws
        // std::bad_any_cast.
        note->text = std::any_cast<const std::string&>(data);
        std::vector<std::unique_ptr<Object>> made;
        made.push_back(std::move(note));
        return made;
      });

  Note* x = Resources::Load<Note>("Notes/x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->text, "ok!");
  EXPECT_EQ(x->name, "x");
  EXPECT_EQ(Resources::Load<Note>("Notes/y"), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "y.two' could not be read: the bytes are bad"));
}

TEST_F(ResourcesTest, UnsafeKeysFindNothingAndWarnOnce) {
  struct Case {
    std::string key;
    bool viaKeyed;
  };
  // Strings with a zero byte are given an explicit length, since the constructor would otherwise
  // stop at that byte. Deep/c does exist under Notes, but a key passed to LoadKeyed may not
  // contain a separator.
  const std::vector<Case> cases = {
      {"../Notes/a", false},
      {"/Notes/a", false},
      {"Notes\\a", false},
      {std::string("Notes/a\0x", 9), false},
      {"a/../a", true},
      {"Deep/c", true},
      {"..", true},
      {"", true},
      {std::string("a\0", 2), true},
  };
  for (const Case& c : cases) {
    // Cleared so that the count of one belongs to this key alone.
    log.Clear();
    Note* found = c.viaKeyed ? Resources::LoadKeyed<Note>("Notes", c.key) : Resources::Load<Note>(c.key);
    EXPECT_EQ(found, nullptr) << c.key;
    EXPECT_EQ(log.Count(LogType::Warning), 1) << c.key;
  }
  // A plain key still works, so the nulls above come from the keys and not from LoadKeyed itself.
  EXPECT_NE(Resources::LoadKeyed<Note>("Notes", "a"), nullptr);
}

TEST_F(ResourcesTest, AssetsCannotBeDestroyedButRunTimeObjectsCan) {
  Note* a = Resources::Load<Note>("Notes/a");
  // Assets belong to the store, so the request is refused with an error and the object lives on.
  Object::DestroyImmediate(a);
  EXPECT_TRUE(IsAlive(a));
  EXPECT_TRUE(log.Contains(LogType::Error, "not permitted"));
  Ref<Note> made = ScriptableObject::CreateInstance<Note>();
  Object::Destroy(made.get());
  // Destroy takes effect by the end of a frame, so one has to run before the Ref reads as empty.
  player->Frame();
  EXPECT_FALSE(made);
}

}  // namespace
