// Keeps the library non-empty while scenes are being filled in.
namespace Tolvern { int ScenesLibraryAnchor = 0; }
