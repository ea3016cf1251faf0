#pragma once

namespace engine {

// Source and destination blend factors of a drawable (the GL constants, kept
// as plain numbers: nothing is drawn, callers and tests compare them).
struct BlendFunc {
    unsigned int src = 1;      // ONE
    unsigned int dst = 0x303;  // ONE_MINUS_SRC_ALPHA

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

inline constexpr unsigned int kGlZero = 0, kGlOne = 1, kGlSrcAlpha = 0x302,
                              kGlOneMinusSrcAlpha = 0x303;

inline const BlendFunc BlendFunc::DISABLE{kGlOne, kGlZero};
inline const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{kGlOne, kGlOneMinusSrcAlpha};
inline const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{kGlSrcAlpha, kGlOneMinusSrcAlpha};
inline const BlendFunc BlendFunc::ADDITIVE{kGlSrcAlpha, kGlOne};

}  // namespace engine
