// SliderBar: the common track bar. Program writes raise no event; every
// movement the track bar reports, except the end of tracking, raises event 0.
#pragma once

#include <cstdint>

#include "window/controls/control.h"

namespace quorvel {

class SliderBar final : public Control {
 public:
  SliderBar(const ControlDefinition& definition, WindowScale& scale);
  void Create(HWND parent, int id) override;
  void OnScroll(int code) override;

  // Property 19.
  std::int32_t Position() const { return position_; }
  void SetPosition(std::int32_t position);
  // Property 14: the band runs from the selection start to start + length,
  // both clamped into the range.
  void SetSelectionLength(std::int32_t length);
  std::int32_t SelectionLength() const { return settings_.selectionLength; }

 private:
  std::int32_t Low() const;
  std::int32_t High() const;

  SliderDefinition settings_;
  std::int32_t position_;
};

}  // namespace quorvel
