// The settings file under Wine: where it lives, bad files, links, a folder
// that refuses writes and two copies writing at once.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/settings_store.h"
#include "settings/settings_json.h"
#include "temp_folder.h"

namespace quorvel::testing {
namespace {

constexpr ColorValue kNavy = 0x38220C;

std::wstring ReadOnlyFolder() {
  // Made and locked by the suite's wrapper script; Wine running as root
  // writes anywhere the Windows way would refuse.
  const char* folder = std::getenv("QUORVEL_TEST_READONLY_FOLDER");
  if (folder == nullptr || *folder == '\0') return {};
  std::wstring wide(folder, folder + std::char_traits<char>::length(folder));
  return L"Z:" + wide;
}

TEST(SettingsPlace, BesideAPortableCopyElseInTheRoamingFolder) {
  TempFolder root;
  CreateDirectoryW((root / L"Program Files").c_str(), nullptr);
  CreateDirectoryW((root / L"Program Files\\Quorvel").c_str(), nullptr);
  CreateDirectoryW((root / L"Local").c_str(), nullptr);
  CreateDirectoryW((root / L"Local\\Programs").c_str(), nullptr);
  CreateDirectoryW((root / L"Local\\Programs\\Quorvel").c_str(), nullptr);
  CreateDirectoryW((root / L"Tools").c_str(), nullptr);
  CreateDirectoryW((root / L"Program Files Extra").c_str(), nullptr);
  SystemFolders folders{{root / L"PROGRAM FILES", root / L"Local\\Programs"}, root / L"Roaming"};
  const std::wstring roaming = root / L"Roaming\\Quorvel\\quorvel.json";

  EXPECT_EQ(ChooseSettingsPlace(root / L"Tools", folders).file, root / L"Tools\\quorvel.json");
  EXPECT_TRUE(ChooseSettingsPlace(root / L"Tools", folders).portable);
  // A folder whose name only begins like an installer's is not inside it.
  EXPECT_TRUE(ChooseSettingsPlace(root / L"Program Files Extra", folders).portable);
  EXPECT_EQ(ChooseSettingsPlace(root / L"Program Files\\Quorvel", folders).file, roaming);
  EXPECT_FALSE(ChooseSettingsPlace(root / L"Program Files\\Quorvel", folders).portable);
  EXPECT_EQ(ChooseSettingsPlace(root / L"Local\\Programs\\Quorvel", folders).file, roaming);

  // A file already beside an installed copy is the one used.
  WriteBytes(root / L"Program Files\\Quorvel\\quorvel.json", "{}");
  EXPECT_EQ(ChooseSettingsPlace(root / L"Program Files\\Quorvel", folders).file,
            root / L"Program Files\\Quorvel\\quorvel.json");

  if (const std::wstring readOnly = ReadOnlyFolder(); !readOnly.empty()) {
    EXPECT_EQ(ChooseSettingsPlace(readOnly + L"\\program", folders).file, roaming);
  }
  std::printf("this program's settings file: %ls\n", FindSettingsPlace().file.c_str());
}

TEST(SettingsStore, RoundTripThroughTheFile) {
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.json";
  {
    SettingsStore store(path);
    EXPECT_EQ(store.Load().problem, SettingsProblem::None);
    EXPECT_EQ(store.Memory().Current(), Settings{});
    EXPECT_EQ(store.Write(), SettingsWrite::Nothing);
    EXPECT_FALSE(Exists(path)) << "nothing changed, nothing written";
    store.Memory().Make(change::RememberCopied{kNavy});
    store.Memory().Make(change::AddFavourite{{kNavy, "\xE6\xB7\xB1\xE6\xB5\xB7"}});
    store.Memory().Make(change::SetSampleSize{7});
    EXPECT_EQ(store.Write(), SettingsWrite::Written);
  }
  SettingsStore again(path);
  EXPECT_EQ(again.Load().problem, SettingsProblem::None);
  EXPECT_EQ(again.Memory().Current().history, std::vector<ColorValue>{kNavy});
  EXPECT_EQ(again.Memory().Current().favourites,
            (std::vector<Favourite>{{kNavy, "\xE6\xB7\xB1\xE6\xB5\xB7"}}));
  EXPECT_EQ(again.Memory().Current().sampleSize, 7);
  // Nothing but the file is left in the folder: no temporary file, no backup.
  EXPECT_FALSE(Exists(path + L".bak"));
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
  int files = 0;
  do files += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
  while (FindNextFileW(search, &found));
  FindClose(search);
  EXPECT_EQ(files, 1);
}

TEST(SettingsStore, ABadFileIsKeptAsideAndTheDefaultsTaken) {
  const std::string tenMegabytes = "{\"x\": \"" + std::string(10 << 20, 'a') + "\"}";
  const struct {
    const char* what;
    std::string bytes;  // none: a folder in the file's place
    bool bad;
  } cases[] = {
      {"empty", "", true},
      {"truncated", R"({"history": ["#0C2238", "#FF)", true},
      {"byte order mark", "\xEF\xBB\xBF{\"history\": [\"#0C2238\"]}", false},
      {"invalid UTF-8", "{\"favourites\": [{\"colour\": \"#0C2238\", \"name\": \"\xFF\"}]}", true},
      {"not an object", R"(["#0C2238"])", true},
      {"wrong types inside", R"({"history": 5, "sample_size": "big"})", false},
      {"unknown keys", R"({"history": ["#0C2238"], "newer": {"a": 1}})", false},
      {"10 MB", tenMegabytes, true},
      {"a folder", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::wstring path = folder / L"quorvel.json";
    const bool isFolder = std::string_view(c.what) == "a folder";
    if (isFolder) {
      CreateDirectoryW(path.c_str(), nullptr);
      WriteBytes(path + L"\\inside.txt", "kept");
    } else {
      WriteBytes(path, c.bytes);
    }
    SettingsStore store(path);
    const SettingsLoad load = store.Load();
    if (!c.bad) {
      EXPECT_EQ(load.problem, SettingsProblem::None);
      EXPECT_FALSE(Exists(path + L".bad"));
      continue;
    }
    EXPECT_EQ(load.problem, SettingsProblem::BadFileKeptAside);
    EXPECT_EQ(load.keptAs, path + L".bad");
    EXPECT_EQ(store.Memory().Current(), Settings{});
    if (isFolder) {
      EXPECT_EQ(ReadBytes(path + L".bad\\inside.txt"), "kept");
    } else {
      EXPECT_EQ(ReadBytes(path + L".bad"), c.bytes);
    }
    // The program goes on and writes a good file in its place.
    store.Memory().Make(change::RememberCopied{kNavy});
    EXPECT_EQ(store.Write(), SettingsWrite::Written);
    EXPECT_FALSE(ParseSettings(ReadBytes(path)).bad);
  }
}

TEST(SettingsStore, ASecondBadFileGetsANumberAndTheFirstIsKept) {
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.json";
  for (const char* bytes : {"first", "second", "third"}) {
    WriteBytes(path, bytes);
    SettingsStore store(path);
    store.Load();
  }
  EXPECT_EQ(ReadBytes(path + L".bad"), "first");
  EXPECT_EQ(ReadBytes(path + L".bad.2"), "second");
  EXPECT_EQ(ReadBytes(path + L".bad.3"), "third");
  EXPECT_FALSE(Exists(path));
}

TEST(SettingsStore, UnknownKeysSurviveAWrite) {
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.json";
  WriteBytes(path, R"({"format": 2, "newer": {"b": [1, 2]}, "history": []})");
  SettingsStore store(path);
  store.Load();
  store.Memory().Make(change::RememberCopied{kNavy});
  ASSERT_EQ(store.Write(), SettingsWrite::Written);
  const std::string written = ReadBytes(path);
  EXPECT_NE(written.find("\"newer\": {\n    \"b\": [\n      1,\n      2\n    ]\n  }"),
            std::string::npos)
      << written;
}

TEST(SettingsStore, AHardLinkedFileStaysLinkedAndHoldsTheNewContent) {
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.json";
  const std::wstring other = folder / L"kept-by-the-package-manager.json";
  WriteBytes(path, R"({"history": ["#FFFFFF"]})");
  ASSERT_TRUE(CreateHardLinkW(other.c_str(), path.c_str(), nullptr));
  SettingsStore store(path);
  store.Load();
  store.Memory().Make(change::RememberCopied{kNavy});
  ASSERT_EQ(store.Write(), SettingsWrite::Written);

  const std::string content = ReadBytes(path);
  EXPECT_EQ(ReadBytes(other), content);
  EXPECT_EQ(ParseSettings(content).settings.history, (std::vector<ColorValue>{kNavy, 0xFFFFFF}));
  EXPECT_EQ(ReadBytes(path + L".bak"), R"({"history": ["#FFFFFF"]})");
  HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION information{};
  GetFileInformationByHandle(file, &information);
  CloseHandle(file);
  EXPECT_EQ(information.nNumberOfLinks, 2u);
}

// A disk with room for so many bytes of the file: a write past them stops
// partway, as a full disk stops it.
class FullDisk : public FileSystem {
 public:
  explicit FullDisk(LONGLONG room) : room_(room) {}
  bool WriteBytes(HANDLE file, const char* bytes, DWORD count, DWORD& written) override {
    LARGE_INTEGER at{}, none{};
    SetFilePointerEx(file, none, &at, FILE_CURRENT);
    const LONGLONG fits = std::max<LONGLONG>(0, std::min<LONGLONG>(count, room_ - at.QuadPart));
    if (!FileSystem::WriteBytes(file, bytes, static_cast<DWORD>(fits), written)) return false;
    if (written == count) return true;
    SetLastError(ERROR_DISK_FULL);
    return false;
  }

 private:
  LONGLONG room_;
};

// The package manager's hard link: a disk that fills up during the write in
// place leaves the old content in the file and the link whole.
TEST(SettingsStore, ADiskThatFillsUpDuringAnInPlaceWriteLeavesTheOldFileAndItsLink) {
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.json";
  const std::wstring other = folder / L"kept-by-the-package-manager.json";
  const std::string old = R"({"history": ["#FFFFFF"]})";
  WriteBytes(path, old);
  ASSERT_TRUE(CreateHardLinkW(other.c_str(), path.c_str(), nullptr));
  SettingsFileMemo memo;
  const auto addFavourites = [](const Settings* onFile) {
    Settings next = onFile != nullptr ? *onFile : Settings{};
    for (ColorValue colour = 0; colour < 50; ++colour)
      Apply(next, change::AddFavourite{{colour, ""}});
    return next;
  };
  FullDisk full(static_cast<LONGLONG>(old.size()) + 100);
  EXPECT_EQ(WriteSettingsFile(path, addFavourites, memo, BadFile::Leave, full).outcome,
            SettingsWrite::Failed);
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(ReadBytes(other), old);

  // With room again, the same write goes through, and both names see it.
  EXPECT_EQ(WriteSettingsFile(path, addFavourites, memo).outcome, SettingsWrite::Written);
  EXPECT_EQ(ParseSettings(ReadBytes(other)).settings.favourites.size(), 50u);
}

// An editor or a reader that shares the file still holds it open, and the
// write cannot replace it: that is busy, to be tried again, not a refusal.
// The bytes that write read are not taken, so a reload still finds them
// news: a mend that lands while the file is held is never passed over.
TEST(SettingsStore, AFileHeldOpenWithSharingIsBusyAndWhatWasReadStaysNews) {
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.json";
  WriteBytes(path, R"({"history": ["#0C2238"]})");
  SettingsFileMemo memo;
  Settings loaded;
  ASSERT_EQ(LoadSettingsFile(path, loaded, memo).problem, SettingsProblem::None);
  const std::string mended = R"({"history": ["#0C2238"], "default_notation": "css-rgb"})";
  WriteBytes(path, mended);
  const auto addWhite = [](const Settings* onFile) {
    Settings next = onFile != nullptr ? *onFile : Settings{};
    Apply(next, change::RememberCopied{0xFFFFFF});
    return next;
  };
  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const SettingsFileWrite blocked = WriteSettingsFile(path, addWhite, memo);
  CloseHandle(held);
  EXPECT_EQ(blocked.outcome, SettingsWrite::Busy);
  EXPECT_EQ(ReadBytes(path), mended);
  const SettingsFileRead reload = ReloadSettingsFile(path, memo);
  EXPECT_EQ(reload.kind, SettingsFileRead::Kind::Good);
  EXPECT_EQ(reload.settings.defaultNotation, std::optional<std::string>("css-rgb"));

  EXPECT_EQ(WriteSettingsFile(path, addWhite, memo).outcome, SettingsWrite::Written);
  EXPECT_EQ(ParseSettings(ReadBytes(path)).settings.history,
            (std::vector<ColorValue>{0xFFFFFF, kNavy}));
}

TEST(SettingsStore, AFolderThatRefusesWritesLeavesTheChangesInMemory) {
  const std::wstring folder = ReadOnlyFolder();
  if (folder.empty()) GTEST_SKIP() << "the wrapper script made no read-only folder";
  const std::wstring path = folder + L"\\quorvel.json";
  const std::string before = ReadBytes(path);
  ASSERT_FALSE(before.empty());
  SettingsStore store(path);
  EXPECT_EQ(store.Load().problem, SettingsProblem::None);
  EXPECT_EQ(store.Memory().Current().history, std::vector<ColorValue>{kNavy});
  store.Memory().Make(change::RememberCopied{0xFFFFFF});
  EXPECT_EQ(store.Write(), SettingsWrite::Failed);
  EXPECT_EQ(store.Memory().Current().history, (std::vector<ColorValue>{0xFFFFFF, kNavy}));
  EXPECT_TRUE(store.Memory().HasPending());
  EXPECT_EQ(ReadBytes(path), before);

  // Nowhere to write, nothing to read: the file of a new place is not made either.
  SettingsStore nowhere(folder + L"\\program\\quorvel.json");
  EXPECT_EQ(nowhere.Load().problem, SettingsProblem::None);
  nowhere.Memory().Make(change::RememberCopied{kNavy});
  EXPECT_EQ(nowhere.Write(), SettingsWrite::Failed);
}

// The child of the test below: keeps 100 favourites, writing after each.
int AddColours(const std::wstring& path, ColorValue first) {
  SettingsStore store(path);
  if (store.Load().problem != SettingsProblem::None) return 2;
  for (ColorValue colour = first; colour < first + 100; ++colour) {
    store.Memory().Make(change::AddFavourite{{colour, ""}});
    store.Memory().Make(change::RememberCopied{colour});
    while (store.Write() == SettingsWrite::Busy) Sleep(1);
    if (store.Memory().HasPending()) return 3;
  }
  return 0;
}

TEST(SettingsStore, TwoCopiesAddingAtOnceLoseNothing) {
  TempFolder folder;
  const std::wstring path = folder / L"quorvel.json";
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  PROCESS_INFORMATION children[2]{};
  for (int i = 0; i < 2; ++i) {
    std::wstring command = L"\"" + std::wstring(program) + L"\" --add-colours \"" + path + L"\" " +
                           std::to_wstring(i * 1000);
    STARTUPINFOW startup{sizeof startup};
    ASSERT_TRUE(CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &children[i]));
  }
  for (PROCESS_INFORMATION& child : children) {
    EXPECT_EQ(WaitForSingleObject(child.hProcess, 120000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(child.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
  }
  const ParsedSettings parsed = ParseSettings(ReadBytes(path));
  ASSERT_FALSE(parsed.bad);
  const Settings& s = parsed.settings;
  EXPECT_EQ(s.favourites.size(), 200u);
  for (ColorValue colour = 0; colour < 100; ++colour) {
    EXPECT_TRUE(IsFavourite(s, colour)) << colour;
    EXPECT_TRUE(IsFavourite(s, 1000 + colour)) << 1000 + colour;
  }
  EXPECT_EQ(s.history.size(), kHistoryLimit);
}

}  // namespace
}  // namespace quorvel::testing

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--add-colours") {
    const std::string path = argv[2];
    return quorvel::testing::AddColours(std::wstring(path.begin(), path.end()), std::atoi(argv[3]));
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
