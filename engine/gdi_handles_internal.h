// Conversions between the records' untyped handle fields and the gdi objects they name.
#pragma once

#include "engine/vkneng.h"
#include "platform/gdi.h"

namespace vkneng_detail {

// Handles cross the records as the address of the gdi object's base.
inline VKN_HANDLE ToHandle(gdi::HGDIOBJ object) {
  return static_cast<VKN_HANDLE>(object);
}
inline gdi::HGDIOBJ AsObject(VKN_HANDLE handle) {
  return static_cast<gdi::HGDIOBJ>(handle);
}

// Typed views; a handle of another kind reads as none, so a mixed-up field draws nothing.
template <typename T, gdi::ObjectKind K>
inline T* AsKind(VKN_HANDLE handle) {
  gdi::HGDIOBJ object = AsObject(handle);
  return object && object->kind == K ? static_cast<T*>(object) : nullptr;
}
inline gdi::HDC AsDC(VKN_HANDLE h) {
  return AsKind<gdi::DC, gdi::ObjectKind::DC>(h);
}
inline gdi::HBRUSH AsBrush(VKN_HANDLE h) {
  return AsKind<gdi::Brush, gdi::ObjectKind::Brush>(h);
}
inline gdi::HBITMAP AsBitmap(VKN_HANDLE h) {
  return AsKind<gdi::Bitmap, gdi::ObjectKind::Bitmap>(h);
}

}  // namespace vkneng_detail
