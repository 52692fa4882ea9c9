# Renders the user guide (Markdown) into a page of its own:
# cmake -DCMARK=... -DSOURCE=docs/user-guide.md -DOUTPUT=user-guide.html -P render_guide.cmake
execute_process(COMMAND ${CMARK} --extension table ${SOURCE}
                OUTPUT_VARIABLE body RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmark-gfm could not render ${SOURCE}")
endif()
file(WRITE ${OUTPUT} "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>Quorvel user guide</title>
<style>
body { font-family: sans-serif; max-width: 48em; margin: 2em auto; padding: 0 1em; line-height: 1.45; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 0.2em 0.6em; text-align: left; }
code { background: #f0f0f0; padding: 0 0.2em; }
</style>
</head>
<body>
${body}</body>
</html>
")
