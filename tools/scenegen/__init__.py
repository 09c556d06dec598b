"""Scene generators: each module builds one part of a scene as plain JSON-ready data."""
