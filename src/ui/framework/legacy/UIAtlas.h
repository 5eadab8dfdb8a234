#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

// A texture atlas of the older UI system and its named cuts (scene data).
class UIAtlas : public engine::Component {
public:
    struct CutData {
        std::string name;
        engine::render::Rect rect;  // pixels of the texture
    };

    std::shared_ptr<engine::render::Texture> atlas;
    int capacity = 0;
    std::vector<CutData> cuts;
};
