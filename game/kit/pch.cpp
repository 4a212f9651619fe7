// The translation unit the kit's precompiled prelude is built with; it has no code of its own.
