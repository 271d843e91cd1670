#include "window/sample_side.h"

#include "settings/settings_model.h"
#include "window/settings_session/settings_session.h"

namespace quorvel {

std::int32_t SampleSide() { return CurrentSettings().sampleSize; }

void SetSampleSide(std::int32_t side) {
  if (IsSampleSize(side) && side != SampleSide()) ChangeSettings(change::SetSampleSize{side});
}

}  // namespace quorvel
