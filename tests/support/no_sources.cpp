// A program whose code all comes from the libraries it links (its main()
// included) still needs one source file of its own.
