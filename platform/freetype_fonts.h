// The outline-font rasteriser over FreeType and fontconfig: logical font records are
// resolved to installed faces the way the desktop resolves them (closest match, then
// per-character fallback), and opened faces stay open for the owner's lifetime.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "lettering/font_rasteriser.h"
#include "lettering/gb2312.h"

namespace kerf::platform {

// One per application (or test); pass it to whatever lays out text. Not thread-safe,
// like everything that draws.
class FreeTypeFonts : public lettering::FontRasteriser {
 public:
  // An empty path loads the desktop's configuration (FONTCONFIG_FILE is honoured);
  // otherwise only the given fontconfig file.
  explicit FreeTypeFonts(const std::string& configFile = {});
  ~FreeTypeFonts() override;
  FreeTypeFonts(const FreeTypeFonts&) = delete;
  FreeTypeFonts& operator=(const FreeTypeFonts&) = delete;

  std::unique_ptr<lettering::RasterFont> CreateFont(const lettering::LogFont& font) override;

  // The installed family a record resolves to ("" when none), for diagnostics and tests.
  std::string ResolvedFamily(const lettering::LogFont& font);

  struct Face;  // an open face with what matching learned about it
  // A face for the character `unicode` when the primary face lacks it; nullptr if none.
  Face* FallbackFace(const lettering::LogFont& font, char32_t unicode);
  lettering::Gb2312Codec& Codec() { return codec_; }

 private:
  struct Match {
    std::string file;
    int index = 0;
    std::string family;
    int weight = 0;
    int slant = 0;
  };
  bool Resolve(const lettering::LogFont& font, char32_t unicode, Match& out);
  Face* OpenFace(const Match& match);

  void* library_ = nullptr;  // FT_Library
  void* config_ = nullptr;   // FcConfig*
  lettering::Gb2312Codec codec_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
  // A record resolves to the same face every time; matching costs more than a layout.
  std::map<std::string, Face*> primary_;
};

}  // namespace kerf::platform
