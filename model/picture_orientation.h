// Mirroring and quarter turns of a decoded picture, in the order the image element
// applies them: left-right mirror, then top-bottom mirror, then the turn.
#pragma once

#include "model/image_decoder.h"

namespace kerf::model {

DecodedPicture MirroredLeftRight(const DecodedPicture& picture);
DecodedPicture MirroredTopBottom(const DecodedPicture& picture);
// Counter-clockwise by 90, 180 or 270 degrees; any other angle returns a copy.
DecodedPicture Turned(const DecodedPicture& picture, int degrees);

// The picture as the element shows it for the given flips and turn.
DecodedPicture Oriented(const DecodedPicture& picture, bool flipH, bool flipV, int rotation);
// The grey levels of a picture as the element shows it (what tracing reads).
GreyPicture Oriented(const GreyPicture& picture, bool flipH, bool flipV, int rotation);

}  // namespace kerf::model
