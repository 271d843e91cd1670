#include "settings/settings_model.h"

#include <algorithm>
#include <random>

namespace quorvel {
namespace {

template <typename List, typename Same>
void MoveToFront(List& list, typename List::value_type value, Same same) {
  const auto found = std::find_if(list.begin(), list.end(), same);
  if (found != list.end()) list.erase(found);
  list.insert(list.begin(), std::move(value));
}

// Everything but the favourite's name is a byte: a value with the top byte set
// (from a caller's arithmetic) is kept as its colour.
ColorValue Packed(ColorValue colour) { return colour & 0xFFFFFF; }

template <typename List>
auto FindColour(List& list, ColorValue colour) {
  colour = Packed(colour);
  return std::find_if(list.begin(), list.end(),
                      [&](const Favourite& f) { return f.colour == colour; });
}

// The name as SameName compares it.
std::string NameKey(std::string_view name) {
  std::string key;
  for (char c : CleanName(name)) {
    if (c == ' ' && !key.empty() && key.back() == ' ') continue;
    key += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  }
  return key;
}

// A name as JSON writes it: quoted, with quotes and backslashes escaped (a
// clean name has no control characters).
std::size_t QuotedBytes(std::string_view name) {
  return name.size() + 2 +
         static_cast<std::size_t>(
             std::count_if(name.begin(), name.end(), [](char c) { return c == '"' || c == '\\'; }));
}

// A colour in a palette: "#0C2238" alone, or {"colour":"#0C2238","name":"..."}.
std::size_t ColourBytes(const Favourite& colour) {
  constexpr std::size_t kCode = 9;
  constexpr std::size_t kNamed = sizeof(R"({"colour":,"name":})") - 1 + kCode;
  return colour.name.empty() ? kCode : kNamed + QuotedBytes(colour.name);
}

// A palette without its colours: {"id":"...","name":"...","colours":[]}.
std::size_t PaletteBytes(std::string_view id, std::string_view name) {
  return sizeof(R"({"id":,"name":,"colours":[]})") - 1 + QuotedBytes(id) + QuotedBytes(name);
}

Palette* FindPaletteIn(Settings& settings, std::string_view id) {
  for (Palette& palette : settings.palettes) {
    if (palette.id == id) return &palette;
  }
  return nullptr;
}

bool NameTakenBy(const Settings& settings, std::string_view name, std::string_view id) {
  const std::string key = NameKey(name);
  return std::any_of(settings.palettes.begin(), settings.palettes.end(),
                     [&](const Palette& p) { return p.id != id && NameKey(p.name) == key; });
}

// Moving one element from `from` to the place `to` (clamped to the last).
template <typename List>
void MoveElement(List& list, std::size_t from, std::size_t to) {
  to = std::min(to, list.size() - 1);
  auto value = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(value));
}

ChangeResult RenameResult(const std::vector<Favourite>& list, ColorValue colour,
                          std::string_view name) {
  const auto found = FindColour(list, colour);
  if (found == list.end()) return ChangeResult::Gone;
  return found->name == CleanName(name) ? ChangeResult::AlreadyThere : ChangeResult::Done;
}

ChangeResult MoveResult(const std::vector<Favourite>& list, ColorValue colour, std::size_t to) {
  const auto found = FindColour(list, colour);
  if (found == list.end()) return ChangeResult::Gone;
  const auto from = static_cast<std::size_t>(found - list.begin());
  return from == std::min(to, list.size() - 1) ? ChangeResult::AlreadyThere : ChangeResult::Done;
}

ChangeResult RemoveResult(const std::vector<Favourite>& list, ColorValue colour) {
  return FindColour(list, colour) == list.end() ? ChangeResult::AlreadyThere : ChangeResult::Done;
}

// What a change does; the bytes limit is held only when asked (see Apply).
struct Checker {
  const Settings& s;
  bool holdBytes;
  ChangeResult bytes(std::size_t added, std::size_t taken) const {
    if (!holdBytes) return ChangeResult::Done;
    return PalettesBytes(s) + added - taken > kPalettesBytesLimit ? ChangeResult::TooLarge
                                                                  : ChangeResult::Done;
  }
  ChangeResult operator()(const change::AddFavourite& c) {
    switch (AddFavouriteResult(s, c.favourite)) {
      case AddResult::Added: return ChangeResult::Done;
      case AddResult::Named: return ChangeResult::Named;
      case AddResult::AlreadyThere: return ChangeResult::AlreadyThere;
      case AddResult::Full: break;
    }
    return ChangeResult::Full;
  }
  ChangeResult operator()(const change::RemoveFavourite& c) {
    return RemoveResult(s.favourites, c.colour);
  }
  ChangeResult operator()(const change::SetSampleSize& c) {
    return IsSampleSize(c.size) ? ChangeResult::Done : ChangeResult::Invalid;
  }
  ChangeResult operator()(const change::SetAreaColourCount& c) {
    return IsAreaColourCount(c.count) ? ChangeResult::Done : ChangeResult::Invalid;
  }
  ChangeResult operator()(const change::RenameFavourite& c) {
    return RenameResult(s.favourites, c.colour, c.name);
  }
  ChangeResult operator()(const change::MoveFavourite& c) {
    return MoveResult(s.favourites, c.colour, c.to);
  }
  ChangeResult operator()(const change::NewPalette& c) {
    if (c.id.empty() || c.id.size() > kPaletteIdLimitBytes) return ChangeResult::Invalid;
    if (FindPalette(s, c.id)) return ChangeResult::AlreadyThere;
    const std::string name = CleanName(c.name);
    if (name.empty()) return ChangeResult::NoName;
    if (NameTakenBy(s, name, c.id)) return ChangeResult::NameTaken;
    if (s.palettes.size() >= kPalettesLimit) return ChangeResult::Full;
    return bytes(PaletteBytes(c.id, name) + 1, 0);
  }
  ChangeResult operator()(const change::RenamePalette& c) {
    const Palette* palette = FindPalette(s, c.id);
    if (!palette) return ChangeResult::Gone;
    const std::string name = CleanName(c.name);
    if (name.empty()) return ChangeResult::NoName;
    if (name == palette->name) return ChangeResult::AlreadyThere;
    if (NameTakenBy(s, name, c.id)) return ChangeResult::NameTaken;
    return bytes(QuotedBytes(name), QuotedBytes(palette->name));
  }
  ChangeResult operator()(const change::DeletePalette& c) {
    return FindPalette(s, c.id) ? ChangeResult::Done : ChangeResult::Gone;
  }
  ChangeResult operator()(const change::AddToPalette& c) {
    const Palette* palette = FindPalette(s, c.id);
    if (!palette) return ChangeResult::Gone;
    const Favourite colour{Packed(c.colour.colour), CleanName(c.colour.name)};
    const auto found = FindColour(palette->colours, colour.colour);
    if (found != palette->colours.end()) {
      if (!found->name.empty() || colour.name.empty()) return ChangeResult::AlreadyThere;
      const ChangeResult fits = bytes(ColourBytes(colour), ColourBytes(*found));
      return fits == ChangeResult::Done ? ChangeResult::Named : fits;
    }
    if (palette->colours.size() >= kPaletteColoursLimit) return ChangeResult::Full;
    return bytes(ColourBytes(colour) + 1, 0);
  }
  ChangeResult operator()(const change::RenameInPalette& c) {
    const Palette* palette = FindPalette(s, c.id);
    if (!palette) return ChangeResult::Gone;
    const ChangeResult result = RenameResult(palette->colours, c.colour, c.name);
    if (result != ChangeResult::Done) return result;
    const Favourite& old = *FindColour(palette->colours, c.colour);
    return bytes(ColourBytes({old.colour, CleanName(c.name)}), ColourBytes(old));
  }
  ChangeResult operator()(const change::RemoveFromPalette& c) {
    const Palette* palette = FindPalette(s, c.id);
    return palette ? RemoveResult(palette->colours, c.colour) : ChangeResult::Gone;
  }
  ChangeResult operator()(const change::MoveInPalette& c) {
    const Palette* palette = FindPalette(s, c.id);
    return palette ? MoveResult(palette->colours, c.colour, c.to) : ChangeResult::Gone;
  }
  ChangeResult operator()(const change::MovePalette& c) {
    const Palette* palette = FindPalette(s, c.id);
    if (!palette) return ChangeResult::Gone;
    const auto from = static_cast<std::size_t>(palette - s.palettes.data());
    return from == std::min(c.to, s.palettes.size() - 1) ? ChangeResult::AlreadyThere
                                                         : ChangeResult::Done;
  }
  ChangeResult operator()(const change::SetPaletteWindow& c) {
    return !c.place || IsWindowPlace(*c.place) ? ChangeResult::Done : ChangeResult::Invalid;
  }
  ChangeResult operator()(const auto&) { return ChangeResult::Done; }
};

ChangeResult Check(const Settings& s, const SettingsChange& change, bool holdBytes) {
  return std::visit(Checker{s, holdBytes}, change);
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

bool IsAreaColourCount(int count) {
  return count >= kFewestDominantColours && count <= kMostDominantColours;
}

bool IsSampleSize(int size) {
  return std::find(std::begin(kSampleSizes), std::end(kSampleSizes), size) !=
         std::end(kSampleSizes);
}

std::string CleanName(std::string_view utf8) {
  std::string clean;
  clean.reserve(std::min(utf8.size(), kNameLimitBytes));
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t length = Utf8SequenceLength(utf8.substr(i));
    std::string_view piece =
        length == 0 ? std::string_view("\xEF\xBF\xBD") : utf8.substr(i, length);
    if (length == 1 && (static_cast<unsigned char>(piece[0]) < 0x20 || piece[0] == 0x7F)) {
      piece = " ";
    }
    if (clean.size() + piece.size() > kNameLimitBytes) break;
    clean += piece;
    i += length == 0 ? 1 : length;
  }
  const std::size_t first = clean.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = clean.find_last_not_of(' ');
  return clean.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) { return NameKey(a) == NameKey(b); }

std::string UniquePaletteName(const Settings& settings, std::string_view name) {
  std::string clean = CleanName(name);
  if (!NameTakenBy(settings, clean, {})) return clean;
  for (std::size_t n = 2;; ++n) {
    const std::string suffix = " (" + std::to_string(n) + ")";
    // Cut at a character's edge so that the suffix fits the name's limit.
    std::string base = clean;
    while (base.size() + suffix.size() > kNameLimitBytes) {
      base.pop_back();
      while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) {
        base.pop_back();
      }
      if (!base.empty() && static_cast<unsigned char>(base.back()) >= 0xC0) base.pop_back();
    }
    std::string candidate = CleanName(base + suffix);
    if (!NameTakenBy(settings, candidate, {})) return candidate;
  }
}

std::string NewPaletteId(const Settings& settings) {
  std::random_device device;
  while (true) {
    const std::uint64_t random = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    std::string id(16, '0');
    for (std::size_t i = 0; i < id.size(); ++i)
      id[i] = "0123456789abcdef"[(random >> (60 - 4 * i)) & 0xF];
    if (!FindPalette(settings, id)) return id;
  }
}

bool IsWindowPlace(const WindowPlace& place) {
  const auto coordinate = [](int v) {
    return v >= -kWindowCoordinateLimit && v <= kWindowCoordinateLimit;
  };
  const auto length = [](int v) { return v > 0 && v <= kWindowCoordinateLimit; };
  return coordinate(place.x) && coordinate(place.y) && length(place.width) && length(place.height);
}

const Palette* FindPalette(const Settings& settings, std::string_view id) {
  return FindPaletteIn(const_cast<Settings&>(settings), id);
}

std::size_t PalettesBytes(const Settings& settings) {
  if (settings.palettes.empty()) return 0;
  std::size_t bytes = sizeof(R"(,"palettes":[])") - 1 + settings.palettes.size() - 1;
  for (const Palette& palette : settings.palettes) {
    bytes += PaletteBytes(palette.id, palette.name);
    if (!palette.colours.empty()) bytes += palette.colours.size() - 1;
    for (const Favourite& colour : palette.colours) bytes += ColourBytes(colour);
  }
  return bytes;
}

bool Changes(ChangeResult result) {
  return result == ChangeResult::Done || result == ChangeResult::Named;
}

ChangeResult ResultOf(const Settings& settings, const SettingsChange& change) {
  return Check(settings, change, true);
}

bool IsFavourite(const Settings& settings, ColorValue colour) {
  colour = Packed(colour);
  return std::any_of(settings.favourites.begin(), settings.favourites.end(),
                     [&](const Favourite& f) { return f.colour == colour; });
}

AddResult AddFavouriteResult(const Settings& settings, const Favourite& favourite) {
  const ColorValue colour = Packed(favourite.colour);
  const auto found = std::find_if(settings.favourites.begin(), settings.favourites.end(),
                                  [&](const Favourite& f) { return f.colour == colour; });
  if (found != settings.favourites.end()) {
    return found->name.empty() && !CleanName(favourite.name).empty() ? AddResult::Named
                                                                     : AddResult::AlreadyThere;
  }
  return settings.favourites.size() >= kFavouritesLimit ? AddResult::Full : AddResult::Added;
}

ChangeResult Apply(Settings& settings, const SettingsChange& change) {
  const ChangeResult result = Check(settings, change, false);
  const auto* made = std::get_if<change::NewPalette>(&change);
  if (made && result == ChangeResult::NameTaken && settings.palettes.size() < kPalettesLimit) {
    settings.palettes.push_back({made->id, UniquePaletteName(settings, made->name), {}});
    return ChangeResult::Done;
  }
  if (!Changes(result)) return result;
  struct Visitor {
    Settings& s;
    void operator()(const change::RememberCopied& c) {
      const ColorValue colour = Packed(c.colour);
      MoveToFront(s.history, colour, [&](ColorValue h) { return h == colour; });
      if (s.history.size() > kHistoryLimit) s.history.resize(kHistoryLimit);
    }
    void operator()(const change::AddFavourite& c) {
      const Favourite favourite{Packed(c.favourite.colour), CleanName(c.favourite.name)};
      const auto found = FindColour(s.favourites, favourite.colour);
      if (found == s.favourites.end()) {
        s.favourites.push_back(favourite);
      } else {
        found->name = favourite.name;
      }
    }
    void operator()(const change::RemoveFavourite& c) {
      std::erase_if(s.favourites, [&](const Favourite& f) { return f.colour == Packed(c.colour); });
    }
    void operator()(const change::ClearHistory&) { s.history.clear(); }
    void operator()(const change::SetHoldOverOwnWindows& c) { s.holdOverOwnWindows = c.on; }
    void operator()(const change::SetNotationsShown& c) { s.notationsShown = c.keys; }
    void operator()(const change::SetDefaultNotation& c) { s.defaultNotation = c.key; }
    void operator()(const change::SetTemplates& c) { s.templates = c.templates; }
    void operator()(const change::SetContrastReference& c) {
      s.contrastReference = c.colour ? std::optional<ColorValue>(Packed(*c.colour)) : std::nullopt;
    }
    void operator()(const change::SetSampleSize& c) { s.sampleSize = c.size; }
    void operator()(const change::SetAreaColourCount& c) { s.areaColourCount = c.count; }
    void operator()(const change::RenameFavourite& c) {
      FindColour(s.favourites, c.colour)->name = CleanName(c.name);
    }
    void operator()(const change::MoveFavourite& c) { Move(s.favourites, c.colour, c.to); }
    void operator()(const change::NewPalette& c) {
      s.palettes.push_back({c.id, CleanName(c.name), {}});
    }
    void operator()(const change::RenamePalette& c) {
      FindPaletteIn(s, c.id)->name = CleanName(c.name);
    }
    void operator()(const change::DeletePalette& c) {
      std::erase_if(s.palettes, [&](const Palette& p) { return p.id == c.id; });
    }
    void operator()(const change::AddToPalette& c) {
      std::vector<Favourite>& colours = FindPaletteIn(s, c.id)->colours;
      const Favourite colour{Packed(c.colour.colour), CleanName(c.colour.name)};
      const auto found = FindColour(colours, colour.colour);
      if (found != colours.end()) {
        found->name = colour.name;
        return;
      }
      const std::size_t at = std::min(c.at.value_or(colours.size()), colours.size());
      colours.insert(colours.begin() + static_cast<std::ptrdiff_t>(at), colour);
    }
    void operator()(const change::RenameInPalette& c) {
      FindColour(FindPaletteIn(s, c.id)->colours, c.colour)->name = CleanName(c.name);
    }
    void operator()(const change::RemoveFromPalette& c) {
      std::erase_if(FindPaletteIn(s, c.id)->colours,
                    [&](const Favourite& f) { return f.colour == Packed(c.colour); });
    }
    void operator()(const change::MoveInPalette& c) {
      Move(FindPaletteIn(s, c.id)->colours, c.colour, c.to);
    }
    void operator()(const change::SetPaletteWindow& c) { s.paletteWindow = c.place; }
    void operator()(const change::SetPaletteWindowList& c) { s.paletteWindowList = c.list; }
    void operator()(const change::MovePalette& c) {
      const auto from = static_cast<std::size_t>(FindPaletteIn(s, c.id) - s.palettes.data());
      MoveElement(s.palettes, from, c.to);
    }

    static void Move(std::vector<Favourite>& list, ColorValue colour, std::size_t to) {
      MoveElement(list, static_cast<std::size_t>(FindColour(list, colour) - list.begin()), to);
    }
  };
  std::visit(Visitor{settings}, change);
  return result;
}

}  // namespace quorvel
