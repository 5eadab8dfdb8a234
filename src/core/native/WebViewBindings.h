#pragma once

#include <string>

#include "core/math/QRTRect.h"

// A web view over the game. This platform has none: every call returns at once.
namespace QRT::Tavrix::WebViewBindings {

inline void OpenURL(const std::string&, const QRT::Math::QRTRect&) {}
inline void OpenURL(const std::string&, const QRT::Math::QRTRect&, bool) {}
inline void OpenURL(const std::string&, const QRT::Math::QRTRect&, bool, bool) {}
inline void CloseOpenedURL() {}

}  // namespace QRT::Tavrix::WebViewBindings
