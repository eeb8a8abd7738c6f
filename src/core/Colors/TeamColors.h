/*
 * Groups the colours of one team into plain values that can be copied and passed around whole.
 * TeamColors nests the smaller pour, liquid, info and inner/outer records, while WaterColor stands
 * apart from it. The tuple conversions are implicit and return copies, so changing a tuple leaves
 * its record as it was.
 */
#pragma once
// Colour records of the team palette. All colours default to opaque white; each record converts
// to a tuple of its members in declaration order.
#include <string>
#include <tuple>

#include "engine/math/Color.h"

namespace Tolvern {

struct Pour {
    engine::Color Color = engine::Color::white;
    engine::Color GlowColor = engine::Color::white;
    float GlowPower = 1.0f;
    operator std::tuple<engine::Color, engine::Color, float>() const { return {Color, GlowColor, GlowPower}; }
};

struct LiquidColors {
    engine::Color Color = engine::Color::white;
    engine::Color UpColor = engine::Color::white;
    engine::Color EdgeColor = engine::Color::white;
    operator std::tuple<engine::Color, engine::Color, engine::Color>() const {
        return {Color, UpColor, EdgeColor};
    }
};

struct InfoColors {
    engine::Color BarColor = engine::Color::white;
    engine::Color NameColor = engine::Color::white;
    operator std::tuple<engine::Color, engine::Color>() const { return {BarColor, NameColor}; }
};

struct InnerOuterColors {
    engine::Color InnerColor = engine::Color::white;
    engine::Color OuterColor = engine::Color::white;
    // This is the same tuple type that InfoColors and WaterColor convert to, so a tuple no longer
    // tells which record it came from; its meaning rests on the member order alone.
    operator std::tuple<engine::Color, engine::Color>() const { return {InnerColor, OuterColor}; }
};

struct WaterColor {
    engine::Color DeapColor = engine::Color::white;
    engine::Color HighColor = engine::Color::white;
    operator std::tuple<engine::Color, engine::Color>() const { return {DeapColor, HighColor}; }
};

// One colour slot of the palette.
struct TeamColors {
    std::string TeamName = "Team";
    engine::Color Gun = engine::Color::white;
    engine::Color Paint = engine::Color::white;
    engine::Color PaintMask = engine::Color::white;
    engine::Color Character = engine::Color::white;
    engine::Color Tower = engine::Color::white;
    engine::Color Progress = engine::Color::white;
    InfoColors InfoColor;
    // The type is qualified because the member Pour hides the struct's name inside this class; a
    // plain Pour on the next line would name the member instead.
    Tolvern::Pour Pour;
    Tolvern::Pour PourSplash;
    LiquidColors Liquid;
    InnerOuterColors Prepare;
};

}  // namespace Tolvern
