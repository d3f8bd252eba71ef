/*
 * Sets the shown fraction of a filled image, limited to 0 to 1.
 */
#include "platform/ui/Image.h"

#include "platform/math/Mathf.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

} // namespace engine
