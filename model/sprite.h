// An image strip cut into a grid of equal frames, drawn with or without a transparent colour.
// Units, weapons and the map's textures draw through it; the engine keeps the cached copy of the
// picture in the sprite's record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/engine_api.h"
#include "engine/vkneng.h"
#include "model/item_header.h"
#include "model/picture.h"
#include "model/variant.h"

namespace vkn {

class Sprite : public std::enable_shared_from_this<Sprite> {
 public:
  explicit Sprite(const EngineApi& engine);
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // --- Public members --------------------------------------------------------------------------
  const std::string& Name() const { return header_.name; }
  void SetName(const std::string& name) { Rename(this, header_, name); }
  int Index() const { return header_.index; }

  const PicturePtr& Images() const { return images_; }
  // Source becomes empty. A picture that is not a bitmap raises 380 (it stays assigned, the
  // sprite draws nothing).
  void SetImages(PicturePtr picture);
  const std::string& Source() const { return source_; }
  // Loads the picture file (an empty path: the built-in unit picture). A file that cannot be
  // loaded is shown in a message box, not raised: Source takes the path all the same (it is saved
  // as it stands, nothing is lost) and the sprite draws standIn, by default the built-in picture
  // of its kind. False then.
  bool SetSource(const std::string& path, PicturePtr standIn = nullptr);
  // Shows picture with the mask settings given, Source becoming path; no file is read.
  void AssignPicture(PicturePtr picture, std::string path, bool useMask, std::uint32_t maskColor);
  bool UseMask() const { return state_.UseMask != 0; }
  void SetUseMask(bool use);  // rebuilds the cache when the flag changes
  std::uint32_t MaskColor() const { return state_.MaskColor; }
  void SetMaskColor(std::uint32_t color);  // rebuilds the cache when the colour changes
  std::int32_t ImageWidth() const { return state_.ImageWidth; }
  void SetImageWidth(std::int32_t pixels);  // ignored unless > 0
  std::int32_t ImageHeight() const { return state_.ImageHeight; }
  void SetImageHeight(std::int32_t pixels);
  std::int32_t ImageCols() const;  // 0 before a picture is bound
  std::int32_t ImageRows() const;
  const Variant& Tag() const { return tag_; }
  void SetTag(Variant tag) { tag_ = std::move(tag); }

  void Draw(VKN_HANDLE dc, std::int32_t col, std::int32_t row, std::int32_t x, std::int32_t y);
  // A width or height of 0 means the frame's own.
  void DrawStretch(VKN_HANDLE dc, std::int32_t col, std::int32_t row, std::int32_t x,
                   std::int32_t y, std::int32_t w, std::int32_t h);

  // --- The program's own -----------------------------------------------------------------------
  ItemHeader<Sprite>& Header() { return header_; }
  void Register(KeyedList<Sprite>& owner, MapContext* map, const std::string& name);
  void Release() { ClearHeader(header_); }
  SpriteState* StateAddress() { return &state_; }
  const SpriteState& GetState() const { return state_; }
  // Drops the cache and, for a picture, builds it again.
  void BindImage(PicturePtr picture);

 private:
  PicturePtr DefaultPicture() const;
  // What a sprite whose file cannot be loaded draws: the built-in picture of its kind.
  PicturePtr StandInPicture() const;

  const EngineApi* engine_;
  ItemHeader<Sprite> header_;
  SpriteState state_{};
  PicturePtr images_;
  std::string source_;
  Variant tag_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace vkn
