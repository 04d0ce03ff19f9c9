// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// Text from outside (host callbacks, file contents quoted in messages) made safe to keep and to
/// write as JSON: every byte sequence that is not well-formed UTF-8 (stray bytes, cut characters,
/// overlong forms, surrogates, values above U+10FFFF) becomes U+FFFD; valid text is kept as it is.
std::string validUtf8(std::string_view text);

/// The longest prefix of valid UTF-8 `text` that fits in maxBytes without cutting a character.
std::string_view cutUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace platform
