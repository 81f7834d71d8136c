// Fetching one URL through the system's internet functions, block by block, with a bound on
// how long a silent server can keep the caller waiting.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tandel {

// Takes each received block; false stops the fetch as failed (a write error).
using BlockSink = std::function<bool(std::string_view block)>;

// True only when the whole resource arrived: the server answered below status 400, every read
// succeeded and, when it announced a length, that many bytes came.
bool FetchUrl(const std::string& url, const BlockSink& sink);

}  // namespace tandel
