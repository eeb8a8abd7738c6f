/*
 * Builds a horizontal colour ramp by evaluating the gradient once per column and copying that
 * colour down the rows.
 */
#include "core/GradientTexGen.h"

std::unique_ptr<engine::Texture2D> GradientTexGen::Create(const engine::Gradient& gradient, int width, int height) {
    auto texture = std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
    texture->filterMode = engine::FilterMode::Bilinear;
    for (int x = 0; x < width; ++x) {
        // Dividing by width - 1 puts the last column at exactly 1: width 5 gives 0, 0.25, 0.5,
        // 0.75, 1.
        float t = width > 1 ? static_cast<float>(x) / static_cast<float>(width - 1) : 0.0f;
        engine::Color c = gradient.Evaluate(t);
        for (int y = 0; y < height; ++y) texture->SetPixel(x, y, c);
    }
    texture->Apply();
    return texture;
}
