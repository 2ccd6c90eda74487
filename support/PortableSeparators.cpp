// The number separators outside Windows: no user locale to ask, so the C convention.
#include "NumberText.h"

NumberSeparators UserNumberSeparators() { return NumberSeparators{".", ","}; }
