#include "ui/WebGLResize.h"

namespace mw {

WeakRef<WebGLResize> WebGLResize::instance;

}  // namespace mw
