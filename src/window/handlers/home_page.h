#pragma once

namespace quorvel {

inline constexpr const char* kHomePageAddress = "http://www.quorvel.example:8064/";

}  // namespace quorvel
