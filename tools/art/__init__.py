"""Art modules of the Holdline asset generator (one per owner, see tools/README.md)."""
