#include "platform/seam.h"

namespace platform {
namespace {
Services gServices;
}

Services Install(const Services& s) {
    Services old = gServices;
    gServices = s;
    return old;
}

const Services& Current() { return gServices; }

}  // namespace platform
