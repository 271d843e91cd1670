// What the global keys do. Each drives the window through the same handlers
// and control properties that a timer tick or a user's move of the slider would.
#pragma once

namespace quorvel {

// One sample at this instant, as a tick takes it, then its default notation to the clipboard.
void CopyAtPointer();
// While sampling runs: one last sample, then the frame-rate slider to its first
// step, remembering the step it left. While stopped: the slider back to that
// step, or to the fastest when there is none.
void FreezeOrResume();
// The same without the last sample: sampling stops on what the readouts show.
void FreezeOrResumeAsShown();
// The palette window on top: by the key without taking the focus from the
// user's work, from the menu brought to the front with it.
void OpenPaletteWindowByKey();
void OpenPaletteWindowFromMenu();

}  // namespace quorvel
