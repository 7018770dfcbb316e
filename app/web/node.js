// Under node the program reads its .wasm from the disk: node's own fetch (which takes no file
// paths) stays out of its sight.
var fetch = undefined;
