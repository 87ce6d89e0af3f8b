# Writes FOLDER/SHA256SUMS for the FILES in FOLDER, in the format of sha256sum.
set(lines "")
foreach(f ${FILES})
  file(SHA256 ${FOLDER}/${f} hash)
  string(APPEND lines "${hash}  ${f}\n")
endforeach()
file(WRITE ${FOLDER}/SHA256SUMS.new "${lines}")
file(RENAME ${FOLDER}/SHA256SUMS.new ${FOLDER}/SHA256SUMS)
