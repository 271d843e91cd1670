#include "settings/settings_model.h"

#include <algorithm>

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

void Apply(Settings& settings, const SettingsChange& change) {
  struct Visitor {
    Settings& s;
    void operator()(const change::RememberCopied& c) {
      const ColorValue colour = Packed(c.colour);
      MoveToFront(s.history, colour, [&](ColorValue h) { return h == colour; });
      if (s.history.size() > kHistoryLimit) s.history.resize(kHistoryLimit);
    }
    void operator()(const change::AddFavourite& c) {
      const Favourite favourite{Packed(c.favourite.colour), CleanName(c.favourite.name)};
      switch (AddFavouriteResult(s, favourite)) {
        case AddResult::Added: s.favourites.push_back(favourite); break;
        case AddResult::Named:
          for (Favourite& f : s.favourites) {
            if (f.colour == favourite.colour) f.name = favourite.name;
          }
          break;
        case AddResult::AlreadyThere:
        case AddResult::Full: break;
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
    void operator()(const change::SetSampleSize& c) {
      if (IsSampleSize(c.size)) s.sampleSize = c.size;
    }
  };
  std::visit(Visitor{settings}, change);
}

}  // namespace quorvel
