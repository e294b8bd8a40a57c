// The picture decoder's grey levels through its full decode; see image_decoder.h.
#include "model/image_decoder.h"

#include "model/grey_picture.h"

namespace kerf::model {

std::optional<GreyPicture> ImageDecoder::DecodeGrey(std::span<const std::uint8_t> bytes,
                                                    std::string* why) const {
  const std::optional<DecodedPicture> picture = Decode(bytes, why);
  if (!picture) return std::nullopt;
  return GreyOf(*picture);
}

}  // namespace kerf::model
