# The layer order of the source folders, top first, as the README's "Layout"
# states it. A folder includes only folders of earlier entries; the folders of
# one entry (the program and the command line) include nothing of each other.
# tests/ and bench/ may include anything, and nothing includes them.
set(KV_LAYER_ORDER platform core launcher package shell calc schedule reports "program cli")
set(KV_LAYER_ABOVE_ALL tests bench)
