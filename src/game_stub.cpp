// Keeps the library non-empty while subsystems are being filled in.
namespace Tolvern { int GameLibraryAnchor = 0; }
