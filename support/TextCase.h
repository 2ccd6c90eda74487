// The case flag of the text comparisons (EndsWith, ReplaceText) by name, so that a call
// reads on its own: EndsWith(path, ".bat", AnyCase).
#pragma once

constexpr bool CaseSensitive = true, AnyCase = false;
