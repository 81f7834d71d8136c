// SMTP (token 244): sending mail with the sub-commands SENDMAIL, SENDLIST, SENDRAW and SENDFILE.
#pragma once

#include <span>

#include "expr/function_dispatch.h"

namespace tandel {

std::span<const FunctionBinding> SmtpFunctionBindings();

}  // namespace tandel
