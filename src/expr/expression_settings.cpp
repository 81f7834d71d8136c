// The settings that shape values.
#include "expr/expression_settings.h"

namespace tandel {

ExpressionSettings gExpressionSettings;

}  // namespace tandel
