#pragma once

// Debug builds log failed assertions; release builds run on silently.
#ifdef NDEBUG
inline constexpr bool kAssertionsLog = false;
#else
inline constexpr bool kAssertionsLog = true;
#endif
