// Template side of the bindings: {"type": "TextKey", "key": 500} on a label,
// {"type": "ImgKey", "key": 227} on an image, for captions no code sets.
// Each makes its binding when the object is first created; owns nothing.
#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

class LanguageText;
class LanguageImg;

class TextKey : public engine::Component {
public:
    int32_t key = 0;
    LanguageText* binding = nullptr;
    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnCreate() override;
};

class ImgKey : public engine::Component {
public:
    int32_t key = 0;
    LanguageImg* binding = nullptr;
    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnCreate() override;
};
