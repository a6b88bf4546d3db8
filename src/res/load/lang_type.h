#pragma once

namespace vostrel {

/// The names are those of the sections in the language settings and in the launch texts.
enum class LangType { Default, Chinese, English, Arabic, Count };

}  // namespace vostrel
