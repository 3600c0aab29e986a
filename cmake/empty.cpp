// Lets a module library exist before its folder has sources of its own.
