// Runs the reference glTF validator on one GLB file: prints every error and exits with 1 when there
// is one, 2 when the file cannot be read or validated. Usage: node validate_gltf.js <modules> <file>
const fs = require("fs");
const path = require("path");
const validator = require(path.join(process.argv[2], "gltf-validator"));

const bytes = fs.readFileSync(process.argv[3]);
validator
    .validateBytes(new Uint8Array(bytes), {maxIssues: 0})
    .then((report) => {
        const errors = report.issues.messages.filter((m) => m.severity === 0);
        for (const m of errors) console.log(`${m.code} ${m.pointer || ""} ${m.message}`);
        process.exit(errors.length === 0 ? 0 : 1);
    })
    .catch((error) => {
        console.log(`validation failed: ${error}`);
        process.exit(2);
    });
