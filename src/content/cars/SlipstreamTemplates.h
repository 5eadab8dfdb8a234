#pragma once

class DurvantGameplay;

namespace engine {
class GameObject;
}

// The six rear slipstream emitters a draft copies under the car, built inactive under `parent` and
// handed to the run controller: air trails streaming back from the car, the first from both of its
// sides ("fx_1" and "fx_2" under "Fx_Slipstream1"), the later ones wider, faster or longer.
void BuildSlipstreamTemplates(engine::GameObject& parent, DurvantGameplay& gameplay);
