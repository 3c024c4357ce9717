// The battle field of the Campaign screen: camera, layered backdrop, meadow and floor, the
// hero's stand "Box", the enemy containers and the pool of dropped coins.
#pragma once

#include "screens/campaign/campaign_layout.h"

namespace screens::campaign {

FieldParts buildField(engine::GameObject& root);

}  // namespace screens::campaign
