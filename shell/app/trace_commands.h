// Image > Trace and the picture's context menu: a picture becomes closed cut paths laid
// exactly over it, on the vector layer with the current line setting, as one undo step.
// The trace runs on a thread of its own behind a progress window with Cancel.
#pragma once

#include "shell/app/command_table.h"

namespace kerf::model {
class CImageEle;
}

namespace kerf::shell {

// The picture Trace works on: the selected one when one picture alone is selected, else
// the design's only picture (a scan just acquired); null when there is none.
const model::CImageEle* PictureToTrace(const CommandContext& c);
bool HasPictureToTrace(const CommandContext& c);
void OnTrace(CommandContext& c);

}  // namespace kerf::shell
