#pragma once

// Inlining hints where GCC's own choice costs speed; other compilers decide for themselves.
#if defined(__GNUC__)
#define VELMORA_ALWAYS_INLINE [[gnu::always_inline]] inline
#define VELMORA_NOINLINE [[gnu::noinline]]
#else
#define VELMORA_ALWAYS_INLINE inline
#define VELMORA_NOINLINE
#endif
