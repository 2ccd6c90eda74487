// PrecompiledTestHeader.cpp: the one source of kadrel_test_pch, the target whose
// precompiled GoogleTest header every test program reuses; it compiles nothing of its own.
